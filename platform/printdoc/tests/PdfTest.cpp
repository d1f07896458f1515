// PDF files read back by poppler's pdftotext and pdfinfo, programs that are not ours.
#include <printdoc/Document.h>

#include <TempDir.h>
#include <platform/Error.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using printdoc::Document;

namespace {

// Returns what the program wrote to standard output, read as UTF-8 so that "Caffè" compares
// correctly. ADD_FAILURE marks the test as failed but does not end it.
QString run(const QString& program, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        ADD_FAILURE() << program.toStdString() << " is missing (poppler-utils; tools/install-deps installs it)";
    QProcess p;
    p.start(exe, args);
    // -1 waits without a time limit, so the output is complete when it is read.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The same number for -f and -l limits the text to one page, and the final "-" sends it to
// standard output, where run() picks it up.
QString pageText(const QString& pdf, int page)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                QStringLiteral("-")});
}

} // namespace

TEST(Pdf, PagesTitleAndTheLastRowOnTheLastPage)
{
    Document doc;
    doc.setDocumentName(QStringLiteral("Dati"));
    doc.setOrientation(QPageLayout::Landscape);
    doc.setHeader(QStringLiteral("Source:Orvalis\r\nClienti della Lombardia\n300||Page\n%d"));
    doc.startDoc();
    QList<QStringList> rows;
    // Codes are padded to six digits, so row 300 is "C000300", a text no other row contains.
    for (int i = 1; i <= 300; ++i)
        rows << QStringList{QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Caffè Lombardi %1").arg(i),
                            QStringLiteral("Milano")};
    doc.addTable(QStringLiteral("1800|4000|2500;"), QStringLiteral("Codice|Ragione sociale|Comune;"), rows, Qt::yellow,
                 Qt::white);
    doc.endTable();
    doc.endDoc();
    // Fatal, because comparing the first page with the last means nothing in a short document.
    ASSERT_GT(doc.pageCount(), 2);

    TempDir dir;
    const QString pdf = dir.file(QStringLiteral("dati.pdf"));
    doc.writePdf(pdf);
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo pads its values with blanks, hence \s+; the closing \n keeps a count of 5 from
    // matching 50.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount()))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Dati\\n")))) << info.toStdString();
    // 842 x 595 is A4 landscape in points.
    EXPECT_TRUE(info.contains(QStringLiteral("landscape")) || info.contains(QStringLiteral("842 x 595")))
        << info.toStdString();

    const QString first = pageText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Clienti della Lombardia"))) << first.toStdString();
    // The line end keeps "Caffè Lombardi 1" from matching rows 10 or 100.
    EXPECT_TRUE(first.contains(QStringLiteral("Caffè Lombardi 1\n")));
    const QString last = pageText(pdf, doc.pageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("C000300"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Ragione sociale"))); // the header row repeated
    EXPECT_TRUE(last.contains(QStringLiteral("Page")));
    // Shows that the last row is on the last page alone, not merely somewhere in the file.
    EXPECT_FALSE(pageText(pdf, 1).contains(QStringLiteral("C000300")));
}

TEST(Pdf, AnUnwritableFileIsAnErrorAndStoppingWritesNothing)
{
    Document doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("x"));
    doc.endDoc();
    TempDir dir;
    EXPECT_THROW(doc.writePdf(dir.file(QStringLiteral("no/such/folder/a.pdf"))), platform::Error);
    const QString pdf = dir.file(QStringLiteral("stopped.pdf"));
    // A progress callback that returns false stops the writing: no exception, and no file left
    // behind.
    doc.writePdf(pdf, [](int, int) { return false; });
    EXPECT_FALSE(QFile::exists(pdf));
    // A document that was never started has nothing to write, which is an error rather than an
    // empty PDF.
    Document empty;
    EXPECT_THROW(empty.writePdf(pdf), platform::Error);
}
