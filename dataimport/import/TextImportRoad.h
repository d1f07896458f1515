#pragma once
// The text-import road (ImportWin95): the text-import control, reached only
// through its properties by name as a host reaches it, copies a delimited or
// fixed-width file into the staging table; the staged rows then go the way
// StagedImport gives, and a message tells the outcome.
//
//   TextImportRoad::ImportWin95(*window->WizImp1, index, site);
//
// The control's property order: MDBPassword, MDBFile, TabError, AsktoAppend,
// Language, TabImport, OverWriteTab (the user's answer to question 959 when the
// target table has rows), NumField, InfoField, then Action.
#include "ImportSite.h"

#include <QList>
#include <QString>

#include <optional>

class QObject;

namespace TextImportRoad {

// Texts of this road.
enum : int { TextDeleteExisting = 959 };

// Action 1 instead of the wizard: the file imported in the background with a
// saved layout of the control.
struct BackgroundImport {
    QString file;
    QString savedLayout;
    int fileType = 0; // 0 delimited, 1 fixed width
    // For each row of the field table, the column of the file that fills it (from
    // 0; -1 or missing: none), where the wizard would have tied them.
    QList<int> fileColumns;
};

// One press of an import button. Failures (a property the control refuses, the
// database) end the run with their description in a critical message box.
void ImportWin95(QObject& control, int index, ImportSite& site,
                 const std::optional<BackgroundImport>& background = std::nullopt);

} // namespace TextImportRoad
