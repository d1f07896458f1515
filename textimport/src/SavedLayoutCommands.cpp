/*
 * Carries out the load, save and delete commands for saved layouts, in a delimited and a
 * fixed-width variant, between a panel and the layout store. prepare fetches the names to offer,
 * then ok dispatches to load, save or remove and turns any platform::Error from them into message
 * 217. The commands report through the site and write their outcome into the panel's lists, grid
 * and label.
 */
#include "SavedLayoutCommands.h"

#include "LumendaText.h"

#include <platform/Error.h>
#include <platform/TextCodec.h>

using Icon = WizardSite::Icon;
using LumendaText::text;

namespace {
// A list text as the current language writes it: a token saved in another
// language shows as this one's.
QString listText(const QString& stored)
{
    const LumendaText::Token t = LumendaText::token(stored);
    return t == LumendaText::Token::NotAToken ? stored.trimmed() : LumendaText::tokenText(t);
}

// Trims before cutting, so leading blanks do not use up the width.
QString cut(const QString& s, int width) { return s.trimmed().left(width); }
} // namespace

QString SavedLayoutCommands::labelText(const QString& name) { return text(211) + u'\n' + name; }

QStringList SavedLayoutCommands::savedNames(Mode mode)
{
    QStringList names;
    if (isFixed(mode))
        for (const SavedFixed& s : m_store.fixed())
            names << s.head.name;
    else
        for (const SavedDelimited& s : m_store.delimited())
            names << s.name;
    return names;
}

// An empty list and nullopt differ: saving needs no names and gets an empty list, while nullopt
// means the command cannot go on and the user has already been told why.
std::optional<QStringList> SavedLayoutCommands::prepare(Mode mode)
{
    if (isSave(mode))
        return QStringList();
    QStringList names;
    try {
        names = savedNames(mode);
    } catch (const platform::Error&) {
        m_site.message(text(217), Icon::Exclamation);
        return std::nullopt;
    }
    if (names.isEmpty()) {
        m_site.message(text(515), Icon::Information);
        return std::nullopt;
    }
    return names;
}

// False means the command was not carried out and a message was shown. True does not prove that
// something changed: a duplicate name in save or a declined question in remove also returns true.
bool SavedLayoutCommands::ok(Mode mode, const QString& name, Panel& panel)
{
    try {
        switch (mode) {
        case Mode::LoadDel:
        case Mode::LoadFix:
            return load(mode, name, panel);
        case Mode::SaveDel:
        case Mode::SaveFix:
            return save(mode, name, panel);
        case Mode::CancDel:
        case Mode::CancFix:
            return remove(mode, name, panel);
        }
    } catch (const platform::Error&) {
        m_site.message(text(217), Icon::Exclamation);
    }
    return false;
}

bool SavedLayoutCommands::load(Mode mode, const QString& name, Panel& panel)
{
    if (name.isEmpty()) {
        m_site.message(text(516), Icon::Exclamation);
        return false;
    }
    auto apply = [&panel](const SavedDelimited& s) {
        panel.lists = {listText(s.separator), listText(s.qualifier), QString::number(s.rowsToSkip)};
    };
    // Every record of the name is applied in turn: the last one wins.
    if (isFixed(mode)) {
        for (const SavedFixed& s : m_store.fixed()) {
            if (s.head.name != name)
                continue;
            apply(s.head);
            // Grid rows count from 1 and the stored arrays from 0, so starts[0] goes to row 1.
            // Without a grid only the lists are filled.
            for (int i = 0; i < SavedFixed::kColumns && panel.grid; ++i) {
                panel.grid->setStart(i + 1, s.starts[size_t(i)]);
                panel.grid->setEnd(i + 1, s.ends[size_t(i)]);
            }
        }
    } else {
        for (const SavedDelimited& s : m_store.delimited())
            if (s.name == name)
                apply(s);
    }
    panel.label = labelText(name);
    return true;
}

bool SavedLayoutCommands::save(Mode mode, const QString& typed, Panel& panel)
{
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        m_site.message(text(isFixed(mode) ? 402 : 517), Icon::Exclamation);
        return false;
    }
    // The limit is on encoded bytes, the unit in which the store measures its fields, so the check
    // uses the same encoding as the record.
    if (platform::encodeWindows1252(name).size() > SavedDelimited::kNameWidth) {
        m_site.message(text(602), Icon::Exclamation); // a cut name could equal a saved one
        return false;
    }
    // Compares with letter case, so names differing only in case can coexist. For fixed layouts
    // this read also refreshes the reserved bytes that the store's append copies into the new
    // record.
    if (savedNames(mode).contains(name)) {
        m_site.message(text(518), Icon::Exclamation);
        panel.label = labelText();
        return true;
    }
    bool ok = false;
    SavedDelimited head{name, cut(panel.lists.separator, SavedDelimited::kTokenWidth),
                       cut(panel.lists.qualifier, SavedDelimited::kTokenWidth),
                       panel.lists.rowsToSkip.trimmed().toShort(&ok)};
    // Empty text, a non-number or a value outside 16 bits ends here; ok catches the error and
    // shows message 217. Nothing has been written yet.
    if (!ok)
        throw platform::Error(13, QStringLiteral("Type mismatch"));
    if (!isFixed(mode)) {
        m_store.append(head);
    } else {
        SavedFixed entry;
        entry.head = head;
        for (int r = 1; panel.grid && r < panel.grid->rowCount(); ++r) {
            const QString start = panel.grid->start(r).trimmed();
            const QString end = panel.grid->end(r).trimmed();
            // Rows beyond the columns a record can hold are accepted only when blank, so that a
            // save never drops limits the user typed.
            const bool fits = r <= SavedFixed::kColumns || (start.isEmpty() && end.isEmpty());
            if (!fits || start.size() > SavedFixed::kValueWidth || end.size() > SavedFixed::kValueWidth) {
                m_site.message(text(603), Icon::Exclamation);
                return false;
            }
            if (r <= SavedFixed::kColumns) {
                entry.starts[size_t(r - 1)] = start;
                entry.ends[size_t(r - 1)] = end;
            }
        }
        // Reached only after all rows passed, so a refused grid leaves the file as it was.
        m_store.append(entry);
    }
    panel.label = labelText(name);
    return true;
}

bool SavedLayoutCommands::remove(Mode mode, const QString& name, Panel& panel)
{
    if (name.isEmpty()) {
        // With no name chosen, the fixed variant returns false and leaves the label alone, while
        // the delimited one clears the label and returns true.
        if (isFixed(mode)) {
            m_site.message(text(519), Icon::Exclamation);
            return false;
        }
        m_site.message(text(400), Icon::Exclamation);
        panel.label = labelText();
        return true;
    }
    // Deletes each record bearing the name, not just one. Answering no skips the deletion, but the
    // label is still cleared and the command still counts as done.
    if (m_site.ask(text(403))) {
        if (isFixed(mode))
            m_store.removeFixed(name);
        else
            m_store.removeDelimited(name);
    }
    panel.label = labelText();
    return true;
}
