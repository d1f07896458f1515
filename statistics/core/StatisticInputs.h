#pragma once
// What the statistics take from the rest of the program, as plain values. The
// window side fills one from the program's state (active filter, parameters, the
// filter groups, the common texts) before each computation, so the core needs
// neither the shell nor the filter windows.
#include <QHash>
#include <QString>

// One entry of the filter-group collection, as far as the statistics read it.
struct StatisticGroup {
    QString description;   // the group's Description: the caption of its dimension
    int elementExist = -1; // greater than 0: the free field holds data
};

struct StatisticInputs {
    // The active filter's condition over customer and sell-out columns: empty, or one
    // parenthesised condition built by the filter (its values already quoted).
    QString whereSellout;
    int productDetail = 4;                          // parameter ProductDetail
    QString geographicLevel = QStringLiteral("11111"); // parameter GeographicLevel: flag digits
    QString subRegionDescr = QStringLiteral("011");    // parameter SubRegionDescr: code, sign, name
    QString valueCaption;    // common text 21: the currency word and "Value"
    QString quantityCaption; // common text 22: "Quantity"
    QString countCaption;    // common text 24: "N Customer"

    // Group keys are matched without regard to case, as the collection did.
    void setGroup(const QString& key, const QString& description, int elementExist = 1);
    const StatisticGroup* group(const QString& key) const; // nullptr when missing

private:
    QHash<QString, StatisticGroup> m_groups;
};
