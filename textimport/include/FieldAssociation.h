#pragma once
// Stage 3: the user ties each target field (a row of InfoField) to a column of
// the preview grid, and types a constant or another name where the host allows
// it. Everything goes straight into InfoField. A field is found by its caption
// as the list shows it: the first row with that caption; {NONE} finds none.
//
//   FieldAssociation a(state.infoFields());
//   if (auto boxes = a.choose(QStringLiteral("Customer"))) show(*boxes);
//   a.clickColumn(QStringLiteral("Customer"), 2);   // InfoField(i, 5) = "2"
#include "LumendaState.h"
#include "lumenda_export.h"

#include <QStringList>

#include <optional>

class LUMENDA_EXPORT FieldAssociation {
public:
    // What the boxes of the stage show for a field.
    struct Boxes {
        bool nameEnabled = false;
        QString name;
        bool constantEnabled = false;
        QString constant;
        QString column; // 1-based, "" for none
        bool disassociateEnabled = false;
        bool operator==(const Boxes&) const = default;
    };

    explicit FieldAssociation(InfoFieldMatrix& info) : m_info(info) {}

    // {NONE} (text 10), then every caption.
    QStringList fieldList() const;
    int rowOf(const QString& caption) const; // -1 when none
    int selectedField() const { return m_selected; }

    // A field chosen in the list; nothing when the caption finds no row (the
    // boxes then keep showing the field before).
    std::optional<Boxes> choose(const QString& caption);
    // A click into grid column column (0-based): the column box's new text.
    std::optional<QString> clickColumn(const QString& caption, int column);
    // Removes the column of the field chosen last.
    void disassociate();
    // A box lost the focus.
    void storeName(const QString& caption, const QString& text);
    void storeConstant(const QString& caption, const QString& text);

    Boxes boxesOf(int row) const;

private:
    InfoFieldMatrix& m_info;
    int m_selected = 0;
};
