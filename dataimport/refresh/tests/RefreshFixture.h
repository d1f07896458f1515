#pragma once
// A refresh between the test's central schema and a local fixture database: local
// data and folders with known contents, server folders, a site that logs in with the
// test account and answers the choice dialog, a fake clock, and snapshots of the local
// database and folders to compare.
#include "FixtureDb.h"
#include "RefreshTestServer.h"
#include "RunServerRefresh.h"
#include "TempDir.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class FakeClock : public refresh::Clock {
public:
    QDateTime now() const override { return t; }
    QDateTime t{QDate(2026, 3, 1), QTime(9, 0, 0)};
};

class FakeSite : public refresh::RefreshSite, public refresh::StepPanelView {
public:
    explicit FakeSite(RefreshTestServer& server) : m_server(server) {}

    bool login(modNV::ServerSession& session) override;
    std::optional<refresh::PartFlags> chooseParts(const refresh::PartChoice& choice) override;
    void hideMainWindow() override { ++hidden; }
    bool stopRequested() const override { return stop; }
    refresh::StepPanel& panel() override { return m_panel; }
    void panelChanged() override
    {
        if (onChange)
            onChange(m_panel);
    }
    void serveEvents() override
    {
        if (m_panel.currentStep() == stopInSlot)
            stop = true;
    }

    FakeClock clock;
    // The choice dialog: nothing set takes the preset; a function answers otherwise.
    std::function<std::optional<refresh::PartFlags>(const refresh::PartChoice&)> choose;
    std::optional<refresh::PartChoice> choiceShown;
    int stopInSlot = -1;
    bool stop = false;
    int hidden = 0;
    std::function<void(refresh::StepPanel&)> onChange;

private:
    RefreshTestServer& m_server;
    refresh::StepPanel m_panel{clock, this};
};

class RefreshFixture {
public:
    RefreshFixture(); // needs server() to be non-null to be of use
    std::unique_ptr<RefreshTestServer>& server() { return m_server; }
    FixtureDb& local() { return *m_local; }

    // The local database as it was made: parameters (versions and dates one behind the
    // server's), one customer, two sell-out rows, a group; one file in each folder.
    void fillLocal();
    // Server folders with a few files, named in the server's parameters.
    void fillServerFolders();
    refresh::RefreshTargets targets();
    int run(FakeSite& site, const refresh::RefreshOptions& options = {});

    // Row counts and a checksum of every table; the files and contents of the folders.
    QString databaseSnapshot();
    QString folderSnapshot();
    QStringList localFolders() const;

    int filterRebuilds = 0;
    int compactions = 0;

private:
    std::unique_ptr<RefreshTestServer> m_server;
    std::unique_ptr<FixtureDb> m_local;
    TempDir m_serverFiles;
};
