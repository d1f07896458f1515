#pragma once
// One run of the import wizard without its window: the checks and results of
// every stage, the previews and the Import button. frmInterfaccia shows what
// this class decides; tests drive it with a scripted WizardSite.
//
//   WizardSession s(LumendaState::instance(), site);
//   s.acceptFile(path, Lumenda::fDelimited);
//   s.nextDelimited({";", "\"", "1"});             // stage-3 preview in s.preview()
//   FieldAssociation(state.infoFields()).clickColumn("Code", 0);
//   if (s.import() == WizardSession::ImportEnd::Closed) ...   // ImportResult is set
#include "ColumnLimitGrid.h"
#include "FixedPreview.h"
#include "ImportLayout.h"
#include "LumendaState.h"
#include "WizardSite.h"
#include "lumenda_export.h"

#include <QString>
#include <QStringList>

// The three lists of a stage-2 panel, as their texts stand.
struct StageTwoChoice {
    QString separator;
    QString qualifier;
    QString rowsToSkip;
};

// The two ruler lines over the fixed-width preview: tens labels that end
// above every tenth character, and the digits 1234567890 repeated.
LUMENDA_EXPORT QString previewRuler(int width);

class LUMENDA_EXPORT WizardSession {
public:
    static constexpr int kPreviewLines = 30;

    WizardSession(LumendaState& state, WizardSite& site);

    // Stage 1, Next. Refusals: text 107 (no name, the bare "*.txt", or a file
    // that does not open; resetName is then set) and 108 (no type).
    struct FileCheck {
        bool accepted = false;
        bool resetName = false;
    };
    FileCheck acceptFile(const QString& name, int typeIndex);
    QString file() const { return m_file; }
    Lumenda::eFileType fileType() const { return m_type; }

    // Stage-2 previews of the wizard file (text 507 and false when it cannot be read).
    bool fileLines(QStringList& lines);            // delimited: the first lines, trimmed
    bool fixedPreviewText(QString& text);          // ruler and the first lines

    // Stage 2, Next: the checks (215, 216, 502, 217; 218 and the preview's
    // refusal for fixed width), then the stage-3 preview and the layout the
    // import will use. False: the wizard stays at stage 2 and nothing changes.
    bool nextDelimited(const StageTwoChoice& choice);
    bool nextFixed(const StageTwoChoice& choice, ColumnLimitGrid& grid);

    const PreviewTable& preview() const { return m_preview; }
    const ImportLayout& layout() const { return m_layout; }

    // The Import button. StayAtStage3 with showField >= 0 when a mandatory
    // field has no column: the stage shows that field.
    enum class ImportEnd { StayAtStage3, Closed };
    ImportEnd import(int* showField = nullptr);

private:
    bool readPreview(const ImportLayout& layout, int skip, PreviewTable& table, bool& tooManyFields);

    LumendaState& m_state;
    WizardSite& m_site;
    QString m_file;
    Lumenda::eFileType m_type = Lumenda::fDelimited;
    ImportLayout m_layout;
    PreviewTable m_preview;
};
