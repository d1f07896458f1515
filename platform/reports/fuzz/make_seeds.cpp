// Starting inputs for fuzz_template:
//   reports_fuzz_seeds <folder>   writes <folder>/template/*.rpt
#include <QDir>
#include <QFile>

namespace {

// Replaces the whole file, so a second run leaves no tail of longer old content; a path that
// cannot be opened is passed over.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/template");
    // QFile creates a file but not its folder, so the folder has to exist before the first write.
    QDir().mkpath(out);
    // REPORTS_DIR has to be a string literal given by the build, since QStringLiteral takes
    // nothing else.
    const QDir shipped(QStringLiteral(REPORTS_DIR));
    for (const QString& name : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile f(shipped.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            write(out + QLatin1Char('/') + name, f.readAll());
    }
    // Two group levels, escaped braces, Windows line ends, a second format version.
    write(out + QStringLiteral("/two-levels.rpt"),
          "orvalis-report 1\r\n# x\r\ntitle = {{{TITLE}}}\r\nheading = {Period} - {ACTIVEFILTER}\r\n"
          "measure = QUANTITY\r\nmonth = fMonth\r\nthousands = no\r\ndecimals = 3\r\n"
          "group = fRegion | {REGION} | {TOTAL}\r\ngroup = fCompany, fCustomer_ID | {CUSTOMER} | {TOTCUSTOMER}\r\n"
          "detail = fProduct_Group, fProduct_Line | {PRODGROUP}\r\ntotal = {TOTAL}\r\ngrandtotal = {GRANDTOTAL}\r\n");
    // The smallest input whose first line carries another version number than the seed above.
    write(out + QStringLiteral("/newer.rpt"), "orvalis-report 2\ntitle = x\n");
    return 0;
}
