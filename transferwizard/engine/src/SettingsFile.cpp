// Saving and loading the wizard's settings file.
#include "Catalog.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "WizardSettings.h"
#include "cQEVWizard.h"

#include <QFile>
#include <profile/PrivateProfile.h>

namespace Dravello {
namespace {

// A failed write throws, which ends the save through the catch of SaveIntoINIFile.
void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (!profile::writePrivateProfileString(section, key, encodeSettingsValue(value), file))
        throw platform::Error(75, QStringLiteral("The settings file '%1' cannot be written.").arg(file),
                              QStringLiteral("Dravello"));
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// Writes the options, then both connections, then the transformations. The first two are in the
// file before the transformations are checked, so a false result does not mean that the file is
// unchanged.
bool cQEVWizard::SaveIntoINIFile(const QString& f)
{
    try {
        write(f, QStringLiteral("LANGUAGE"), QStringLiteral("Language"), QString::number(m_Language));
        write(f, QStringLiteral("EXIT"), QStringLiteral("AskCloseConfirmation"), boolText(m_AskCloseConfirmation));
        write(f, QStringLiteral("EXIT"), QStringLiteral("AutoCloseWizard"), boolText(m_AutoCloseWizard));
        requireSide(m_Source);
        writeConnectionSection(f, QStringLiteral("SOURCE"), *m_Source, m_Source->TableName(),
                               QString::number(m_Source->TableType()), m_LockSource);
        requireSide(m_Destination);
        clsConnection& d = *m_Destination;
        QString table = d.TableName(), type = QString::number(d.TableType());
        // A destination table that is neither in the store nor marked as to be created is saved
        // with an empty name and type 0, while its connection is kept. The store is opened first
        // because ExistTable is asked about it; a text file has no tables to look up.
        if (!d.Database().isEmpty() && d.ConType() != CONN_TEXTFILE) {
            OpenDatabase(d);
            if (!(ExistTable(d.TableName() + QLatin1Char('$')) || ExistTable(d.TableName()) || d.CreatedDestinationTable())) {
                table.clear();
                type = QStringLiteral("0");
            }
        }
        writeConnectionSection(f, QStringLiteral("DESTINATION"), d, table, type, m_LockDestination);
        // This sign separates the fields of a saved transformation, so a value containing it would
        // be split in the wrong place when read back. All transformations are checked before the
        // old section is deleted, so a refusal leaves that section in the file.
        const QChar sign(u'§');
        for (const TransformationPtr& t : m_Transformations->items()) {
            const QString dest = t->DestinationFields->Count() ? t->DestinationFields->Item(qlonglong(1))->Name : QString();
            const QString src = t->SourceFields->Count() ? t->SourceFields->Item(qlonglong(1))->Name : QString();
            if (t->TransformationType == qevCopyColumn &&
                (t->ConstantValue.contains(sign) || src.contains(sign) || dest.contains(sign))) {
                ShowMessage(GetText(544), vbExclamation, m_AppName);
                return false;
            }
            // The source column is not tested here because a constant's entry is written without
            // one.
            if (t->TransformationType == qevConstantColumn && (t->ConstantValue.contains(sign) || dest.contains(sign))) {
                ShowMessage(GetText(543), vbExclamation, m_AppName);
                return false;
            }
        }
        // Keys are numbered, so after a longer list the surplus old entries would otherwise remain
        // and be loaded again.
        profile::deletePrivateProfileSection(QStringLiteral("TRANSFORMATIONS"), f);
        long i = 0;
        for (const TransformationPtr& t : m_Transformations->items()) {
            // Counts the skipped transformations too, so the keys can have gaps: a copy, another
            // type and a constant give TRANSFORMATION1 and TRANSFORMATION3.
            ++i;
            if (t->TransformationType != qevCopyColumn && t->TransformationType != qevConstantColumn)
                continue;
            const bool copy = t->TransformationType == qevCopyColumn;
            const QString dest = t->DestinationFields->Count() ? t->DestinationFields->Item(qlonglong(1))->Name : QString();
            const QString src = copy && t->SourceFields->Count() ? t->SourceFields->Item(qlonglong(1))->Name : QString();
            // Six fields in a fixed order; an empty one keeps its place between two signs, so the
            // later fields do not shift. Only the first column of each side is saved.
            const QStringList fields{QString::number(i), t->Name, t->ConstantValue, QString::number(t->TransformationType), src, dest};
            write(f, QStringLiteral("TRANSFORMATIONS"), QStringLiteral("TRANSFORMATION") + QString::number(i), fields.join(sign));
        }
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("SaveIntoINIFile"), e);
        return false;
    }
}

// Restores in the order the parts depend on: options, both connections, their checks, the columns
// and last the transformations that refer to them. True can also mean that only the connections
// were restored; false follows a file that is missing or refused, a database file that is not
// found, or an exception.
bool cQEVWizard::LoadFromINIFile(const QString& f)
{
    try {
        if (!ExistFile(f)) {
            ShowMessage(FormatText(551, {f}), vbExclamation, m_AppName);
            return false;
        }
        // The whole file is read and checked before anything of the wizard changes.
        WizardSettings s;
        try {
            s = readSettingsFile(f);
        } catch (const SettingsError& e) {
            ShowMessage(FormatText(552, {f, e.key, e.section, e.value}), vbExclamation, m_AppName);
            return false;
        }
        requireSide(m_Source);
        requireSide(m_Destination);
        // A setting or section absent from the file leaves the wizard's present value.
        if (s.language)
            m_Language = *s.language;
        if (s.exit) {
            m_AskCloseConfirmation = s.exit->first;
            m_AutoCloseWizard = s.exit->second;
        }
        struct Side {
            const std::optional<ConnectionSettings>& settings;
            clsConnection& c;
            bool source;
            long missingMessage;
        };
        // The source goes first, and a missing database file ends the load at once, so the
        // destination is then not applied.
        for (const Side& side : {Side{s.source, *m_Source, true, 541}, Side{s.destination, *m_Destination, false, 542}}) {
            if (!side.settings)
                continue;
            applyConnectionSettings(*side.settings, side.c, *this, side.source);
            if (side.c.Database().isEmpty())
                continue;
            // A SQL Server database is a name on a server and not a path, so it is not looked up
            // as a file.
            if (ExistFile(side.c.Database()) || side.c.ConType() == CONN_SQLServer) {
                side.c.CreateConnectionString();
            } else {
                ShowMessage(GetText(side.missingMessage), vbExclamation, m_AppName);
                side.c.ResetConnection();
                return false;
            }
        }
        // The source is checked first because a new destination table without a name takes its
        // name from it. A refused side is reset and the load goes on, unlike with a missing
        // database file above.
        for (const ConnectionPtr& c : {m_Source, m_Destination})
            if (!c->Database().isEmpty() && !ControlConnectionInFileINI(c)) {
                c->ResetConnection();
                c->CreateConnectionString();
            }
        auto clearColumns = [&] {
            if (m_Source->Columns()->Count() > 0 && m_Source->ConType() != CONN_TEXTFILE)
                ClearSourceColumns();
            if (m_Destination->Columns()->Count() > 0)
                ClearDestinationColumns();
        };
        // A file without transformations clears the present ones, which were made for the former
        // connections.
        if (!s.hasTransformations) {
            clearColumns();
            m_Transformations->Reset();
            return true;
        }
        // Transformations need a database and a table on both sides; without them the load ends as
        // a success and leaves the present transformations as they are.
        if (m_Destination->TableName().isEmpty() || m_Source->TableName().isEmpty() || m_Destination->Database().isEmpty() ||
            m_Source->Database().isEmpty())
            return true;
        clearColumns();
        // The columns must be built before the loop below, which looks them up on both sides.
        if (BuildColumns(m_Source, m_Destination) != 1)
            return true;
        m_Transformations->Reset();
        try {
            for (const TransformationSettings& x : s.transformations) {
                TransformationPtr t = m_Transformations->Add(x.name);
                t->TransformationType = x.type;
                if (x.type == qevCopyColumn) {
                    t->SourceFields->AddColumn(m_Source->Columns()->Item(x.sourceColumn));
                    t->DestinationFields->AddColumn(m_Destination->Columns()->Item(x.destinationColumn));
                } else if (x.type == qevConstantColumn) {
                    t->ConstantValue = x.constantValue;
                    t->DestinationFields->AddColumn(m_Destination->Columns()->Item(x.destinationColumn));
                }
            }
        } catch (const platform::Error&) {
            // One failed lookup drops every transformation, so that no half-restored mapping
            // stays; the connections are kept and the load still succeeds.
            ShowMessage(GetText(547), vbExclamation, m_AppName);
            m_Transformations->Reset();
        }
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("LoadFromINIFile"), e);
        return false;
    }
}

} // namespace Dravello
