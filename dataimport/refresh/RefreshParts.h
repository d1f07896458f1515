#pragma once
// Which parts of a server refresh are new: the four version and date values of the
// server against the local ones, the choice the user confirms in the choice dialog,
// and the parts text of the log.
#include <QString>

#include <optional>

namespace refresh {

// The four values a refresh compares, local or from the server.
struct VersionValues {
    long ProfilesDate = 0;
    long SelloutDate = 0;
    long ResourceVersion = 0;
    long ReportVersion = 0;
};

struct PartFlags {
    bool tables = false;
    bool resources = false;
    bool reports = false;
    bool any() const { return tables || resources || reports; }
    bool operator==(const PartFlags&) const = default;
};

// A part is new when its value differs in either direction or the local one is 0.
PartFlags NewParts(const VersionValues& local, const VersionValues& server);
// Never refreshed: no resources, no reports and a date missing; every part is then
// copied without asking.
bool NeverRefreshed(const VersionValues& local);
// The parts the local database cannot do without (the choice dialog locks them).
PartFlags EnforcedParts(const VersionValues& local);
// "(" " <Table> " " <Resource> " " <Report> " ")" for the parts chosen.
QString PartsText(const PartFlags& parts);

// A server value read as a whole number: "" gives 0; text that is no number gives
// nothing (the caller reports it).
std::optional<long> ServerNumber(const QString& text);

// The choice dialog without its window: presets, locks and the answer.
struct PartChoice {
    PartFlags preset;
    PartFlags enforced;
};

// The boxes as the dialog opens them: checked by the preset, enabled unless locked.
struct ChoiceBox {
    bool checked = false;
    bool enabled = true;
};
ChoiceBox InitChoiceBox(bool lock, bool preset);

// Continue: the chosen parts, or nothing when none is chosen (the dialog then shows
// NoChoiceText and stays open).
std::optional<PartFlags> ConfirmChoice(const PartFlags& chosen);

inline const QString NoChoiceText = QStringLiteral("There aren't selected data for import !");
inline const QString StopChoiceText = QStringLiteral("Would you like to stop Import data ?");
inline const QString NothingNewText =
    QStringLiteral("There are no new updates on the server !\r\nWould you like to Import data anyway ?");

} // namespace refresh
