#include "frmActiveFilter.h"

#include "modFilterLink.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modResource.h"
#include "modWinUtil.h"

#include <QAbstractButton>

namespace {
const QString kFormName = QStringLiteral("frmActiveFilter");
}

frmActiveFilter::frmActiveFilter()
{
    setObjectName(kFormName);
    resize(640, 480);
    RefreshLanguage();
}

frmActiveFilter& frmActiveFilter::Instance()
{
    return *static_cast<frmActiveFilter*>(modFormRegistry::FormInstance(kFormName));
}

bool frmActiveFilter::SelectFilter()
{
    m_changed = false;
    exec();
    modWinUtil::ResetPointer();
    return m_changed;
}

bool frmActiveFilter::ActiveFilterEmpty() const
{
    return true;
}

void frmActiveFilter::SetActiveFilterButton(QAbstractButton* btnActiveFilter)
{
    if (!btnActiveFilter)
        return;
    const bool empty = ActiveFilterEmpty();
    btnActiveFilter->setText(modMain::CommonTexts[empty ? 17 : 16]);
    btnActiveFilter->setProperty("Look", empty ? 0 : 3);
}

void frmActiveFilter::RefreshLanguage()
{
    setWindowTitle(modResource::LoadText(270));
}

void frmActiveFilter::BuildSQLWhere(bool AllPeriod)
{
    WhereCustomer.clear();
    WhereSelloutNoFY.clear();
    if (!AllPeriod) {
        WhereSellout.clear();
        modFilterTexts::FilterDescription = modResource::LoadText(88) + QStringLiteral(" :\r\n");
        modFilterTexts::FilterSubtitle.clear();
    }
}

void InitFilter(bool reload)
{
    modWinUtil::ShowHourglass();
    if (reload) {
        modFormUtility::UnloadForm(modFormUtility::FindForm(kFormName));
        frmActiveFilter::Instance();
    }
    frmActiveFilter::Instance().BuildSQLWhere(false);
    modLocalDb::OpenLocalDatabase(true);
    modWinUtil::ResetPointer();
}

void RegisterFilters()
{
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Dialog,
                                  [] { return new frmActiveFilter; });
    modFilterLink::SetInitFilter(&InitFilter);
}
