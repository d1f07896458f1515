#pragma once
// The server refresh run: login, lock check, the parts decided and confirmed, then the
// twelve steps. Every copy is staged and swapped in at the end (RefreshStaging), so
// that a failure, a stop or a kill before the swap leaves the local data and
// parameters as they were.
#include "RefreshParts.h"
#include "StepPanel.h"
#include "modNV.h"

#include <QString>

#include <functional>
#include <optional>

namespace localdb {
class Database;
}

namespace refresh {

enum RefreshResult : int {
    Succeeded = 0,
    Failed = 1,
    Stopped = 2,
    Locked = 3,
    NotLoggedIn = 4,
    Abandoned = 5,
};

// The run's result message (empty for results without one) and its style.
QString ResultMessage(int result);
int ResultStyle(int result);

// The options of the window, taken when the run starts.
struct RefreshOptions {
    bool interactive = false;
    int detail = 4;   // 0 product group … 4 product code
    int period = 0;   // 0 current fiscal year, 1 current and previous
    int currency = 0; // 0 US dollar (fValueCLC), 1 local currency (fValueLCY)
};

// What the window does for the run.
class RefreshSite {
public:
    virtual ~RefreshSite() = default;
    // The login dialog; true when the user logged in (the session is then open).
    virtual bool login(modNV::ServerSession& session) = 0;
    // The choice dialog; nothing when the user abandoned the refresh.
    virtual std::optional<PartFlags> chooseParts(const PartChoice& choice) = 0;
    virtual void hideMainWindow() = 0;
    virtual bool stopRequested() const = 0;
    virtual StepPanel& panel() = 0;
};

// Where the run writes: the program's local database and folders by default.
struct RefreshTargets {
    localdb::Database* db = nullptr;
    QString stagingPath;
    QString resource07; // local folders, without a final separator
    QString resource10;
    QString reports;
    VersionValues local; // the local values loaded at start-up
    int language = 0, delayMode = 0, maxProdDetail = 0, productDetail = 0, currency = 0;
    std::function<bool()> compact;        // CompactLocalDatabase
    std::function<void()> rebuildFilters; // InitFilter in its data-change form
    static RefreshTargets FromProgram();
};

// The sell-out view of a detail level, the source columns with the currency column,
// and the condition (year bound as the one parameter when the period asks for it).
QString SelloutView(int detail);
QStringList SelloutTargetColumns();
struct SelloutSelect {
    QString sql;
    QVariantList params;
};
SelloutSelect SelloutSelection(const RefreshOptions& options, const QString& fiscalYear, const modNV::UserInfo& user);
// The SELECT of a table copy with the user's restriction where it applies.
QString TableSelection(const QString& serverTable, const modNV::UserInfo& user);

int RunServerRefresh(RefreshSite& site, const RefreshOptions& options, const RefreshTargets& targets,
                     modNV::ServerSession& session);

} // namespace refresh
