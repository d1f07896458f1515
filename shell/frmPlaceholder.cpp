/*
 * Gives an empty dialog the object name and caption of the window it replaces. The caption comes
 * from a table of text ids in TitleOf, which is static, so a title can be had without creating a
 * window.
 */
#include "frmPlaceholder.h"

#include "modResource.h"

#include <QMap>

frmPlaceholder::frmPlaceholder(const QString& formName, bool childWindow)
    : QDialog(nullptr, childWindow ? Qt::Widget : Qt::Dialog), m_formName(formName), m_childWindow(childWindow)
{
    setObjectName(formName);
    // Closing frees the dialog, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Relies on m_childWindow, which the initialiser list has already set.
    resize(sizeHint());
    RefreshLanguage();
}

QString frmPlaceholder::TitleOf(const QString& formName)
{
    // The text ids of the real windows' captions.
    static const QMap<QString, int> titles = {
        {QStringLiteral("frmRegion"), 630},       {QStringLiteral("frmStatistic"), 174},
        {QStringLiteral("frmReport"), 900},       {QStringLiteral("frmDataImport"), 170},
        {QStringLiteral("frmImport"), 170},       {QStringLiteral("frmActiveFilter"), 270},
        {QStringLiteral("frmModifyProduct"), 581}, {QStringLiteral("frmShowAnag"), 597},
        {QStringLiteral("frmManagerFlag"), 220},  {QStringLiteral("frmAddFlag"), 196},
        {QStringLiteral("frmWorkOnList"), 750},   {QStringLiteral("frmSaveList"), 800},
        {QStringLiteral("frmSetupGrid"), 253},    {QStringLiteral("frmPrintPreview"), 51},
        {QStringLiteral("frmManageFilter"), 425}, {QStringLiteral("frmManageGeoLink"), 664},
        {QStringLiteral("frmFlagDetail"), 231},   {QStringLiteral("frmRenameFreeFields"), 677},
    };
    const auto it = titles.constFind(formName);
    // "frmReport" gives text 900; a name outside the table, or a text that loads empty, falls back
    // to the form name itself.
    QString title = it == titles.constEnd() ? QString() : modResource::LoadText(*it);
    title.remove(u'&');
    return title.isEmpty() ? formName : title;
}

QSize frmPlaceholder::sizeHint() const
{
    return m_childWindow ? QSize(640, 420) : QSize(480, 320);
}

void frmPlaceholder::RefreshLanguage()
{
    setWindowTitle(TitleOf(m_formName));
}
