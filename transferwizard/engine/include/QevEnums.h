#pragma once
// The enumerations of the Dravello type library, with their values.
namespace Dravello {

enum enQevLanguage { qevLanguageEnglish = 0, qevLanguageItalian = 1 };

enum enConnectionType {
    CONN_ACCESS = 1,
    CONN_SQLServer = 2,
    CONN_EXCEL = 3, // Excel 97-2000
    CONN_TEXTFILE = 4,
    CONN_HTML_SOURCE = 5,
    CONN_dBASE = 6,  // declared only: no provider
    CONN_PARADOX = 7, // declared only: no provider
    CONN_EXCEL3 = 8,
    CONN_EXCEL4 = 9,
    CONN_EXCEL5 = 10,
};

enum enTypeTableConn { qevTypeQuery = 1, qevTypeTable = 2 };
enum enTypeTextFile { qevDelimitedFile = 1, qevFixedFile = 2 };
enum enRowDelimiter { qevCRLF = 0, qevComma = 1, qevSemicolon = 2, qevTab = 3, qevVerticalBar = 4, qevCR = 5, qevLF = 6 };
enum enSourceDestination { qevSource = 1, qevDestination = 2 };
enum enTransformationType { qevCopyColumn = 0, qevConstantColumn = 1 };

inline bool isExcelKind(long kind) { return kind == CONN_EXCEL || kind == CONN_EXCEL3 || kind == CONN_EXCEL4 || kind == CONN_EXCEL5; }

// Error numbers the public members raise (the COM user-error base plus 1 to 3).
enum : long {
    QEV_E_CONNECTION = 0x80040001L, // also: Item not found
    QEV_E_SAMECONNECTION = 0x80040002L,
    QEV_E_NOTSET = 0x80040003L,
    QEV_E_WIZARDALIVE = 0x80040004L,
    QEV_E_DUPLICATEKEY = 457,  // "This key is already associated with an element of this collection"
    QEV_E_NOSIDE = 91,         // "Object variable not set": a side left empty by a rejected Set
};

// Message-box styles and answers.
enum : int {
    vbOKOnly = 0, vbYesNo = 4, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbOK = 1, vbYes = 6, vbNo = 7,
};

} // namespace Dravello
