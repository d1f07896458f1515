// demogen: builds the demo country database DBOrvalisIT.db.
//
//   demogen --output DBOrvalisIT.db --schema resources/schema/local.sql
//           --geodata resources/geodata [--seed N] [--customers N] [--sellout-rows N]
#include "DemoGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <exception>
#include <iostream>

namespace {
// The whole text has to be a decimal number that fits a qlonglong: "12" gives true, while "12x",
// "1.5" and an empty text give false and leave 0 in out.
bool toNumber(const QString& text, qlonglong& out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok;
}
}

// Exit codes tell a script what went wrong: 2 for a bad option value found here, 1 for a
// generation that threw, 0 for success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demogen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Orvalis demo database of Italy."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Database file to write."), QStringLiteral("path"));
    // The two default paths are macros set by the build. Each must expand to a string literal,
    // because QStringLiteral takes nothing else.
    const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Schema script (local.sql)."), QStringLiteral("path"),
                                    QStringLiteral(DEMOGEN_DEFAULT_SCHEMA));
    const QCommandLineOption geodata(QStringLiteral("geodata"), QStringLiteral("Folder of the geography extract."), QStringLiteral("path"),
                                     QStringLiteral(DEMOGEN_DEFAULT_GEODATA));
    // Numeric defaults are given as text, so they pass through the same parsing and range check as
    // a typed value.
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generator."), QStringLiteral("n"), QStringLiteral("20240601"));
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("Number of customers."), QStringLiteral("n"), QStringLiteral("20000"));
    const QCommandLineOption rows(QStringLiteral("sellout-rows"), QStringLiteral("Number of sell-out rows (at most 10,000,000)."),
                                  QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption firstYear(QStringLiteral("first-fiscal-year"), QStringLiteral("First of the three fiscal years."),
                                       QStringLiteral("yyyy"), QStringLiteral("2022"));
    const QCommandLineOption fyStart(QStringLiteral("fy-start-month"), QStringLiteral("First month of the fiscal year (parameter FYStartMonth)."),
                                     QStringLiteral("m"), QStringLiteral("1"));
    const QCommandLineOption fyOffset(QStringLiteral("fy-offset"), QStringLiteral("Parameter FYOffset, 0 or 1."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Print nothing but errors."));
    parser.addOptions({output, schema, geodata, seed, customers, rows, firstYear, fyStart, fyOffset, quiet});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // that were declared above.
    parser.process(app);

    demogen::Options o;
    o.outputPath = parser.value(output).toStdString();
    o.schemaPath = parser.value(schema).toStdString();
    o.geodataDir = parser.value(geodata).toStdString();
    // There is no default output path, so a missing option and an empty value both end here,
    // before anything is generated.
    if (o.outputPath.empty()) {
        std::cerr << "demogen: --output is required\n";
        return 2;
    }
    qlonglong n = 0;
    // Both limits are included. A bad value leaves through std::exit, so callers need no error
    // path: --fy-start-month 13 prints the permitted range 1 to 12 and exits with 2.
    const auto number = [&](const QCommandLineOption& opt, qlonglong lo, qlonglong hi) {
        if (!toNumber(parser.value(opt), n) || n < lo || n > hi) {
            std::cerr << "demogen: --" << opt.names().constLast().toStdString() << " must be a number from " << lo << " to " << hi << "\n";
            std::exit(2);
        }
        return n;
    };
    // Parsing is signed, so the largest seed accepted is the signed 64-bit maximum although the
    // field is unsigned.
    o.seed = static_cast<uint64_t>(number(seed, 0, std::numeric_limits<qlonglong>::max()));
    // The upper limit keeps the cast to int lossless; the other narrowed options rely on their
    // limits in the same way.
    o.customers = static_cast<int>(number(customers, 1, 1000000));
    o.selloutRows = number(rows, 0, demogen::kMaxSelloutRows);
    o.firstFiscalYear = static_cast<int>(number(firstYear, 1901, 2900));
    o.fyStartMonth = static_cast<int>(number(fyStart, 1, 12));
    o.fyOffset = static_cast<int>(number(fyOffset, 0, 1));

    try {
        // A null log is how --quiet reaches the generator. Errors still go to stderr below.
        const demogen::Stats s = demogen::generate(o, parser.isSet(quiet) ? nullptr : &std::cout);
        if (!parser.isSet(quiet))
            std::printf("%s: %lld customers, %lld products, %lld sell-out rows in %.2f s\n", o.outputPath.c_str(),
                        static_cast<long long>(s.customers), static_cast<long long>(s.products),
                        static_cast<long long>(s.selloutRows), s.totalSeconds);
    } catch (const std::exception& e) {
        std::cerr << "demogen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
