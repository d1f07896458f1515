#pragma once
// The statistic chooser's controls as plain state, with the rules that tie them
// together, so the dialog only shows them and passes the user's changes in. Every
// rule runs whenever its value changes, whoever changes it (the user, a reset, a
// restore), as the dialog's selection rules always did.
//
//   StatisticChooser chooser(inputs);          // the load: what is offered
//   chooser.restoreChoices(window.choice);     // the choice in force
//   chooser.selectStatistic(3);                // percentage "80", measure hidden
//   if (chooser.validateContinue(QLocale()) == StatisticChooser::Accepted)
//       window.choice = chooser.collect(QLocale(), texts);
#include "StatisticChoice.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct StatisticInputs;

namespace localdb {
class Database;
}

// The percentage of business as typed: a number in the user's notation with
// 0 < p < 100; nothing otherwise (no number, out of range).
std::optional<double> ParsePercentage(const QString& text, const QLocale& locale);

// One entry of the area list under the geographic frame.
struct ChooserArea {
    QString code;
    QString name;
};
// The list of geographic option 3 (the Nielsen areas) or 4 (the regions), in the
// order of their names; empty for other options. Throws platform::Error.
QList<ChooserArea> LoadChooserAreas(localdb::Database& db, int geoOption);

class StatisticChooser {
public:
    static constexpr int kGroups = 5;       // geography, product, period, sell-out and customer free fields
    static constexpr int kStatistics = 4;

    // Why Continue refused, in the order the checks run.
    enum Refusal { Accepted, TooManyGroups, NoStatistic, InvalidPercentage, NoGroup, NoNielsenArea, NoRegion };
    // The message of a refusal: interface text n, or country text n when geographic,
    // or the literal text when it has one.
    struct Message {
        int textId = 0;
        bool geographic = false;
        QString literal;
    };
    static Message messageFor(Refusal refusal);

    // The texts a choice's name is made of: the four entries of the statistic list,
    // and texts 326 and 327 around the percentage for the fourth.
    struct NameTexts {
        std::array<QString, kStatistics> entries;
        QString percentHead;
        QString percentTail;
    };

    explicit StatisticChooser(const StatisticInputs& inputs);

    // --- what the dialog offers (fixed at load)
    bool isGeoOptionEnabled(int option) const;
    bool isProductOptionVisible(int option) const;
    int defaultGeoOption() const { return m_defaultGeoOption; }
    // The free-field options of frame 3 or 4: the fields holding data, in key order.
    QStringList freeFieldCaptions(int group) const;
    bool hasFreeFields(int group) const { return !freeFieldCaptions(group).isEmpty(); }

    // --- the controls
    int statistic() const { return m_statistic; }
    void selectStatistic(int index); // -1: none
    bool quantity() const { return m_quantity; }
    void setQuantity(bool quantity) { m_quantity = quantity; }
    bool isMeasureShown() const { return m_measureShown; }
    bool isPercentShown() const { return m_percentShown; }
    const QString& percentText() const { return m_percentText; }
    void setPercentText(const QString& text) { m_percentText = text; }
    void leavePercentField(); // an empty field becomes "0"

    bool isTicked(int group) const { return m_ticked.at(size_t(group)); }
    void setTicked(int group, bool ticked);
    bool isBoxEnabled(int group) const { return m_boxEnabled.at(size_t(group)); }
    bool isFrameEnabled(int group) const { return isTicked(group); }
    int option(int group) const { return m_option.at(size_t(group)); }
    void selectOption(int group, int option);

    // The area list under the geographic frame: 3 the Nielsen areas, 4 the regions,
    // 0 none shown. Each list keeps its own selection.
    int areaList() const;
    void setNielsenArea(const QString& code, const QString& name);
    void setRegion(const QString& code, const QString& name);
    const QString& nielsenCode() const { return m_nielsen.code; }
    const QString& regionCode() const { return m_region.code; }

    void resetChoices();
    void restoreChoices(const StatisticChoice& choice);

    // --- Continue
    // The first check that fails; an invalid percentage also empties the field.
    Refusal validateContinue(const QLocale& locale);
    // The choice the controls show (after an accepted check).
    StatisticChoice collect(const QLocale& locale, const NameTexts& texts) const;

private:
    struct Area {
        QString code;
        QString name;
    };
    int tickedCount() const;
    bool freeFieldBoxAvailable(int group) const;

    QStringList m_freeFields[kGroups];
    bool m_geoLevel1 = true; // digit 1 of GeographicLevel: Nielsen areas in use
    bool m_geoLevel3 = true; // digit 3: sub-regions in use
    int m_productDetail = 4;
    int m_defaultGeoOption = 0;

    int m_statistic = 0;
    bool m_quantity = false;
    bool m_measureShown = true;
    bool m_percentShown = false;
    QString m_percentText;
    std::array<bool, kGroups> m_ticked{};
    std::array<bool, kGroups> m_boxEnabled{};
    std::array<int, kGroups> m_option{};
    Area m_nielsen;
    Area m_region;
};
