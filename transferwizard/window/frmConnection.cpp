/*
 * Shows the dialog in which one side's connection of the current wizard is entered or changed. The
 * constructor builds the controls and, when that connection already has a database, chooses its
 * kind and then copies its values in. The order matters, because choosing a kind empties the main
 * fields and shows or hides controls as layoutOf() tells. Saving and previewing both start from
 * fields(), which reads the controls into a ConnectionFields; saveConnection() then decides
 * whether the dialog closes. The last searched path and the fixed-width layout are kept in
 * connectionMemory(), outside the dialog.
 */
#include "frmConnection.h"

#include "Catalog.h"
#include "FileDialogs.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "WindowTraps.h"
#include "WindowWidgets.h"
#include "WizardIcons.h"
#include "cQEVWizard.h"
#include "frmTesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Dravello {
namespace {

// Given to trapped() together with the procedure's name.
const char* const Module = "frmConnection";

// Builds the name filter for the file dialog. Two semicolons separate filters in Qt, so each kind
// offers its own extensions first and all files second.
QString filterOf(long kind)
{
    const QString all = QStringLiteral(";;All files (*)");
    switch (kind) {
    case CONN_ACCESS: return QStringLiteral("File SQLite / Microsoft Access (*.db *.sqlite *.sqlite3 *.mdb *.accdb)") + all;
    case CONN_EXCEL: case CONN_EXCEL3: case CONN_EXCEL4: case CONN_EXCEL5:
        return QStringLiteral("File Microsoft Excel (*.xls)") + all;
    case CONN_TEXTFILE: return QStringLiteral("File TEXT (*.txt *.csv)") + all;
    case CONN_HTML_SOURCE: return QStringLiteral("File HTML (*.html *.htm)") + all;
    // Drops the two leading semicolons, which leaves the all-files filter alone.
    default: return all.mid(2);
    }
}

} // namespace

// The controls must exist before the trapped part fills them. The side decides the title, the
// kinds offered and which connection of the wizard is read.
frmConnection::frmConnection(int side, bool connectionCancelled, QWidget* parent)
    : QDialog(parent), m_side(side), m_connectionCancelled(connectionCancelled)
{
    setObjectName(QStringLiteral("frmConnection"));
    SetHourglass();
    buildControls();
    trapped(Module, "Form_Load", [&] {
        cQEVWizard* w = CurrentWizard();
        setWindowTitle(w ? w->AppName() : QStringLiteral("DRAVELLO"));
        SetCaptions();
        setWindowIcon(GetResPicture(QStringLiteral("ICO_MAIN")));
        txtSkipRows->setText(QStringLiteral("0"));
        cmbRow->addItems(rowDelimiterTexts());
        cmbColumn->addItems(columnDelimiterTexts());
        cmbTextQualifier->addItems(textQualifierTexts());
        // The fields stay hidden until a kind is chosen; cmbConnection_Click() shows them.
        Frame1->hide();
        const bool source = m_side == SourceSide;
        lblTitolo->setText(GetText(source ? 30 : 31));
        // The kind number travels as item data, so kind() and findData() depend neither on the
        // language nor on the position in the list.
        for (const KindEntry& k : source ? FillSourceKinds() : FillDestinationKinds())
            cmbConnection->addItem(kindPicture(k.kind), k.text, qlonglong(k.kind));
        // A combo box selects its first entry when it is filled; -1 takes that back, and kind()
        // and fields() read it as no kind chosen.
        cmbConnection->setCurrentIndex(-1);
        if (!w)
            return;
        const clsConnection& c = source ? *w->Source() : *w->Destination();
        // A connection without a database counts as not yet entered, and the dialog opens with no
        // kind chosen.
        if (!c.Database().isEmpty()) {
            // Gives -1 when this side does not offer the stored kind; the dialog then opens as for
            // a new connection.
            const int at = cmbConnection->findData(qlonglong(c.ConType()));
            if (at >= 0) {
                cmbConnection->setCurrentIndex(at);
                // Setting the index from code does not emit activated, so the handler is called by
                // hand. It has to come before SetConnectionFields(), since it clears the fields.
                cmbConnection_Click();
                SetConnectionFields(c);
            }
        }
    });
    ResetMousePointer();
    // As large as the text-file options need, so that choosing a kind does not move it.
    setMinimumSize(560, 440);
    adjustSize();
    // Centring needs the final size and therefore comes after adjustSize().
    CenterOnScreen(this);
}

// Creates the controls and connects them; their texts come later from SetCaptions(). Each control
// has a parent, which deletes it with the dialog.
void frmConnection::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    lblTitolo = titlePanel(this);
    layout->addWidget(lblTitolo);

    auto* kindRow = new QHBoxLayout;
    label1 = new QLabel(this);
    cmbConnection = new QComboBox(this);
    cmbConnection->setObjectName(QStringLiteral("cmbConnection"));
    cmbConnection->setMinimumWidth(220);
    imgIcon = new QLabel(this);
    imgIcon->setFixedSize(32, 32);
    kindRow->addWidget(label1);
    kindRow->addWidget(cmbConnection, 1);
    kindRow->addWidget(imgIcon);
    layout->addLayout(kindRow);

    Frame1 = new QWidget(this);
    auto* frame = new QVBoxLayout(Frame1);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* server = new QHBoxLayout;
    lblServer = new QLabel(Frame1);
    txtServer = new QComboBox(Frame1);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    server->addWidget(lblServer);
    server->addWidget(txtServer, 1);
    frame->addLayout(server);
    auto* database = new QHBoxLayout;
    lblDatabase = new QLabel(Frame1);
    lblNomeFile = new QLabel(Frame1);
    txtDatabase = new QLineEdit(Frame1);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtDatabase->setMinimumWidth(300);
    cmdSearch = namedButton(Frame1, "cmdSearch");
    cmdSearch->setText(QStringLiteral("..."));
    cmdSearch->setFixedWidth(32);
    cmdCreateDestination = namedButton(Frame1, "cmdCreateDestination");
    database->addWidget(lblDatabase);
    database->addWidget(lblNomeFile);
    database->addWidget(txtDatabase, 1);
    database->addWidget(cmdSearch);
    cmdPreview = namedButton(Frame1, "cmdPreview");
    database->addWidget(cmdPreview);
    database->addWidget(cmdCreateDestination);
    frame->addLayout(database);

    fraAutentication = new QGroupBox(Frame1);
    auto* auth = new QVBoxLayout(fraAutentication);
    // The two authentication constants also serve as indexes into the button array and as the
    // argument of optAutentication_Click().
    for (int i : {DataSourceAuthentication, UserAuthentication}) {
        optAutentication[size_t(i)] = new QRadioButton(fraAutentication);
        optAutentication[size_t(i)]->setObjectName(QStringLiteral("optAutentication%1").arg(i));
        auth->addWidget(optAutentication[size_t(i)]);
        // A change of choice emits toggled twice, once for the button going off and once for the
        // one going on; only the latter is acted on.
        connect(optAutentication[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optAutentication_Click(i);
        });
    }
    frame->addWidget(fraAutentication);

    frameUserPass = new QGroupBox(Frame1);
    auto* login = new QFormLayout(frameUserPass);
    lblUser = new QLabel(frameUserPass);
    txtUser = new QLineEdit(frameUserPass);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    lblPassword = new QLabel(frameUserPass);
    txtPassword = new QLineEdit(frameUserPass);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    login->addRow(lblUser, txtUser);
    login->addRow(lblPassword, txtPassword);
    frame->addWidget(frameUserPass);

    fraFileTesto = new QGroupBox(Frame1);
    auto* text = new QGridLayout(fraFileTesto);
    optDelimitato = new QRadioButton(fraFileTesto);
    optDelimitato->setObjectName(QStringLiteral("optDelimitato"));
    optFisso = new QRadioButton(fraFileTesto);
    optFisso->setObjectName(QStringLiteral("optFisso"));
    chkFirstRow = new QCheckBox(fraFileTesto);
    chkFirstRow->setObjectName(QStringLiteral("chkFirstRow"));
    label5 = new QLabel(fraFileTesto);
    txtSkipRows = new QLineEdit(fraFileTesto);
    txtSkipRows->setObjectName(QStringLiteral("txtSkipRows"));
    txtSkipRows->setMaximumWidth(60);
    label2 = new QLabel(fraFileTesto);
    cmbRow = new QComboBox(fraFileTesto);
    cmbRow->setObjectName(QStringLiteral("cmbRow"));
    cmdProperty = namedButton(fraFileTesto, "cmdProperty");
    text->addWidget(optDelimitato, 0, 0);
    text->addWidget(optFisso, 0, 1);
    text->addWidget(chkFirstRow, 1, 0, 1, 2);
    text->addWidget(label5, 2, 0);
    text->addWidget(txtSkipRows, 2, 1);
    text->addWidget(label2, 3, 0);
    text->addWidget(cmbRow, 3, 1);
    text->addWidget(cmdProperty, 0, 2);
    fraDelimitator = new QGroupBox(fraFileTesto);
    auto* delimiters = new QGridLayout(fraDelimitator);
    label3 = new QLabel(fraDelimitator);
    cmbColumn = new QComboBox(fraDelimitator);
    cmbColumn->setObjectName(QStringLiteral("cmbColumn"));
    lblAltro = new QLabel(fraDelimitator);
    txtAltro = new QLineEdit(fraDelimitator);
    txtAltro->setObjectName(QStringLiteral("txtAltro"));
    txtAltro->setMaximumWidth(60);
    label4 = new QLabel(fraDelimitator);
    cmbTextQualifier = new QComboBox(fraDelimitator);
    cmbTextQualifier->setObjectName(QStringLiteral("cmbTextQualifier"));
    cmbTextQualifier->setEditable(true); // a qualifier of the user's own may be typed
    delimiters->addWidget(label3, 0, 0);
    delimiters->addWidget(cmbColumn, 0, 1);
    delimiters->addWidget(lblAltro, 0, 2);
    delimiters->addWidget(txtAltro, 0, 3);
    delimiters->addWidget(label4, 1, 0);
    delimiters->addWidget(cmbTextQualifier, 1, 1, 1, 3);
    text->addWidget(fraDelimitator, 4, 0, 1, 3);
    frame->addWidget(fraFileTesto);
    layout->addWidget(Frame1);
    layout->addStretch(1);

    cmdInsert = namedButton(this, "cmdInsert");
    cmdExit = namedButton(this, "cmdExit");
    layout->addLayout(buttonRow({cmdInsert, cmdExit}));

    // activated comes only from the user, and also when the same kind is picked again, which
    // clears the fields once more.
    connect(cmbConnection, &QComboBox::activated, this, &frmConnection::cmbConnection_Click);
    connect(optDelimitato, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optDelimitato_Click();
    });
    connect(optFisso, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optFisso_Click();
    });
    // Unlike activated, this signal also follows changes made from code, so filling the list or
    // restoring a connection updates the box for another delimiter too.
    connect(cmbColumn, &QComboBox::currentIndexChanged, this, &frmConnection::cmbColumn_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmConnection::cmdSearch_Click);
    connect(cmdCreateDestination, &QPushButton::clicked, this, &frmConnection::cmdCreateDestination_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmConnection::cmdInsert_Click);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { openPreview(false); });
    connect(cmdProperty, &QPushButton::clicked, this, [this] { openPreview(true); });
    // Leaving this way also ends in accept(); the flag tells the caller about the cancellation, as
    // run() ignores the value of exec().
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_connectionCancelled = true;
        accept();
    });
    // These controls report focus changes to eventFilter(), which sets the matching label in bold.
    // A new input control has to be added here to take part.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbColumn, cmbRow, cmbTextQualifier, chkFirstRow, optDelimitato,
                                                      optFisso, optAutentication[0], optAutentication[1], txtAltro,
                                                      txtDatabase, txtPassword, txtServer, txtUser, txtSkipRows, cmdSearch})
        w->installEventFilter(this);
}

void frmConnection::SetCaptions()
{
    label1->setText(GetText(20));
    lblServer->setText(GetText(11));
    // Two labels stand in front of the same text box; cmbConnection_Click() shows one and hides
    // the other.
    lblDatabase->setText(GetText(15));
    lblNomeFile->setText(GetText(33));
    cmdCreateDestination->setText(GetText(46));
    optAutentication[DataSourceAuthentication]->setText(GetText(74));
    optAutentication[UserAuthentication]->setText(GetText(35));
    lblUser->setText(GetText(12));
    lblPassword->setText(GetText(13));
    optDelimitato->setText(GetText(38));
    optFisso->setText(GetText(39));
    chkFirstRow->setText(GetText(40));
    label5->setText(GetText(41));
    label2->setText(GetText(42));
    cmdProperty->setText(GetText(45));
    cmdProperty->setIcon(GetResPicture(QStringLiteral("ICO_PROPRIETA")));
    label3->setText(GetText(43));
    // Also the text by which cmbColumn_Click() recognises the entry for another delimiter.
    lblAltro->setText(GetText(29));
    label4->setText(GetText(44));
    cmdPreview->setToolTip(GetText(50));
    cmdPreview->setIcon(GetResPicture(QStringLiteral("ICO_SMALLANTEPRIMA")));
    cmdInsert->setText(GetText(8));
    cmdInsert->setIcon(GetResPicture(QStringLiteral("ICO_SALVA")));
    cmdExit->setText(GetText(37));
    cmdExit->setIcon(GetResPicture(QStringLiteral("ICO_ESCI")));
}

// exec() blocks until the dialog is left, and the result is read while the dialog still exists.
ConnectionDialogResult frmConnection::run(QWidget* parent, int side, bool connectionCancelled)
{
    frmConnection d(side, connectionCancelled, parent);
    d.exec();
    return d.result();
}

long frmConnection::kind() const { return cmbConnection->currentIndex() < 0 ? 0 : cmbConnection->currentData().toLongLong(); }

// Reads the controls as they are, including hidden ones, without checking them. With no kind
// selected, the kind and its text keep their defaults.
ConnectionFields frmConnection::fields() const
{
    ConnectionFields f;
    if (cmbConnection->currentIndex() >= 0) {
        f.kindText = cmbConnection->currentText();
        f.kind = kind();
    }
    f.database = txtDatabase->text();
    f.server = txtServer->currentIndex() >= 0 ? txtServer->currentText() : QString();
    f.user = txtUser->text();
    f.password = txtPassword->text();
    // With neither button pressed, the data source's own login is assumed.
    f.authentication = optAutentication[UserAuthentication]->isChecked() ? UserAuthentication : DataSourceAuthentication;
    // Anything but a chosen fixed layout counts as delimited, also for kinds that show no text
    // options.
    f.delimited = !optFisso->isChecked();
    f.firstRow = chkFirstRow->isChecked();
    f.skipRows = txtSkipRows->text();
    // With nothing selected the index is -1, which is read as 0, the first entry.
    f.rowDelimiter = std::max(0, cmbRow->currentIndex());
    f.columnDelimiter = std::max(0, cmbColumn->currentIndex());
    f.otherDelimiter = txtAltro->text();
    // The text is taken rather than the index, because the user may have typed a qualifier that is
    // not in the list.
    f.qualifierText = cmbTextQualifier->currentText();
    return f;
}

// Empties the server, database and login only. The text-file options keep their values, so a
// number of rows to skip survives a change of kind.
void frmConnection::ClearConnectionFields()
{
    txtServer->setCurrentIndex(-1);
    txtDatabase->clear();
    txtUser->clear();
    txtPassword->clear();
}

// Adapts the dialog to the chosen kind. The layout depends on the shown text and on the side, so
// one kind can offer different controls as source and as destination.
void frmConnection::cmbConnection_Click()
{
    trapped(Module, "cmbConnection_Click", [&] {
        const QString text = cmbConnection->currentText();
        Frame1->show();
        const KindLayout l = layoutOf(text, m_side);
        // For an unknown text the frame is already visible, but the fields and their visibility
        // stay as they were.
        if (!l.known)
            return;
        // Clears first, so that a path or login of the previous kind is not carried over to the
        // new one.
        ClearConnectionFields();
        imgIcon->setPixmap(kindPicture(kind()).pixmap(32, 32));
        lblNomeFile->setVisible(l.fileName);
        lblDatabase->setVisible(!l.fileName);
        cmdSearch->setVisible(l.search);
        cmdCreateDestination->setVisible(l.createNew);
        lblServer->setVisible(l.server);
        txtServer->setVisible(l.server);
        fraAutentication->setVisible(l.authentication);
        frameUserPass->setVisible(l.credentials);
        fraFileTesto->setVisible(l.textOptions);
        cmdPreview->setVisible(l.preview);
        cmdProperty->setVisible(l.property);
        txtSkipRows->setVisible(l.skipRows);
        label5->setVisible(l.skipRows);
        if (l.authentication) {
            SetHourglass();
            // The data source's own login first; the user may give one instead.
            optAutentication[DataSourceAuthentication]->setChecked(true);
            // setChecked() emits nothing when the button is already on. The direct call makes sure
            // that the login boxes are emptied and disabled in that case too.
            optAutentication_Click(DataSourceAuthentication);
            // The names are added once per dialog; choosing the kind again finds the list filled
            // and does not double it.
            if (txtServer->count() == 0)
                for (const QString& name : globals().SqlServerNames)
                    txtServer->addItem(name);
            // Adding to an empty list selected the first server; the choice is left to the user.
            txtServer->setCurrentIndex(-1);
            ResetMousePointer();
        } else if (l.credentials) {
            // Enables the login boxes again, which an earlier kind may have left disabled.
            optAutentication_Click(UserAuthentication);
        }
        if (l.textOptions) {
            // As above, the button may be on already, so the handler is also called directly. It
            // runs after the layout was applied and has the last word on whether the preview
            // button shows.
            optDelimitato->setChecked(true);
            optDelimitato_Click();
        }
    });
}

// The login boxes can be used only for a user's own login. Switching to the data source's login
// empties them, so fields() passes on no leftover name or password.
void frmConnection::optAutentication_Click(int index)
{
    const bool user = index == UserAuthentication;
    txtUser->setEnabled(user);
    txtPassword->setEnabled(user);
    lblUser->setEnabled(user);
    lblPassword->setEnabled(user);
    if (!user) {
        txtUser->clear();
        txtPassword->clear();
    }
}

void frmConnection::optDelimitato_Click()
{
    fraDelimitator->show();
    // The preview button is for reading a source; a destination does not get it.
    cmdPreview->setVisible(m_side != DestinationSide);
    cmbColumn_Click();
}

// Hides the delimiter boxes without emptying them, so returning to the delimited layout finds the
// earlier choice.
void frmConnection::optFisso_Click()
{
    fraDelimitator->hide();
    cmdPreview->setVisible(m_side != DestinationSide);
}

// The entry is recognised by its shown text, not by its index, so the list must spell it exactly
// as GetText(29) does.
void frmConnection::cmbColumn_Click()
{
    const bool other = cmbColumn->currentText() == GetText(29);
    txtAltro->setVisible(other);
    lblAltro->setVisible(other);
}

void frmConnection::cmdSearch_Click()
{
    ConnectionMemory& m = connectionMemory();
    // The search starts in the folder of the last file picked, or with no folder given when there
    // is none.
    const QString folder = m.lastSearchedPath.isEmpty() ? QString() : QFileInfo(m.lastSearchedPath).absolutePath();
    const std::optional<QString> path = fileDialogs().openFile(this, filterOf(kind()), folder);
    // Cancelling changes neither the remembered path nor the text box.
    if (!path)
        return;
    m.lastSearchedPath = *path;
    // Compared before the text box is set, as afterwards the two paths would be equal. Only a
    // newly picked text file moves the focus to the layout choice.
    if (kind() == CONN_TEXTFILE && *path != txtDatabase->text())
        optDelimitato->setFocus();
    txtDatabase->setText(*path);
}

void frmConnection::cmdCreateDestination_Click()
{
    // Only this kind can have a new, empty database made for it.
    if (kind() != CONN_ACCESS)
        return;
    const std::optional<QString> path =
        fileDialogs().saveFile(this, QStringLiteral("File SQLite (*.db)"), QString(), QStringLiteral("db"));
    // An existing file is left as it is.
    if (path && !path->isEmpty() && !ExistFile(*path))
        CreaDataBase(*path);
}

// Copies a stored connection into the controls and expects that cmbConnection_Click() has already
// run for its kind. Kinds without a case of their own need just the database.
void frmConnection::SetConnectionFields(const clsConnection& c)
{
    const ConnectionFields f = fieldsOf(c);
    txtDatabase->setText(f.database);
    switch (c.ConType()) {
    case CONN_ACCESS:
        txtUser->setText(f.user);
        txtPassword->setText(f.password);
        break;
    case CONN_SQLServer:
        // The authentication goes first, because choosing the data source's login empties the user
        // and password set below.
        optAutentication[size_t(f.authentication)]->setChecked(true);
        optAutentication_Click(f.authentication);
        txtUser->setText(f.user);
        txtPassword->setText(f.password);
        // A server missing from the list gives -1, which leaves none selected.
        txtServer->setCurrentIndex(txtServer->findText(f.server, Qt::MatchExactly));
        break;
    case CONN_TEXTFILE:
        txtSkipRows->setText(f.skipRows);
        chkFirstRow->setChecked(f.firstRow);
        cmbRow->setCurrentIndex(f.rowDelimiter);
        // Choosing the fixed button runs optFisso_Click() through its signal; the delimiter values
        // do not apply and are skipped.
        if (!f.delimited) {
            optFisso->setChecked(true);
            break;
        }
        // A qualifier from the list is selected by its index; any other goes into the editable
        // line as text.
        if (const int q = TextQualifierIndex(c.TextQualifier()); q >= 0)
            cmbTextQualifier->setCurrentIndex(q);
        else
            cmbTextQualifier->setEditText(f.qualifierText);
        cmbColumn->setCurrentIndex(f.columnDelimiter);
        optDelimitato->setChecked(true);
        // Choosing the kind has already pressed this button, so its signal does not come again and
        // the handler is called directly.
        optDelimitato_Click();
        if (f.columnDelimiter == OtherDelimiter)
            txtAltro->setText(f.otherDelimiter);
        break;
    default:
        break;
    }
}

// The current cancel flag goes into saveConnection() and the new one comes back. The dialog closes
// only when the result says so; otherwise the entries stay for correction.
void frmConnection::cmdInsert_Click()
{
    trapped(Module, "cmdInsert_Click", [&] {
        SetHourglass();
        const SaveResult r = saveConnection(fields(), m_side, m_connectionCancelled);
        ResetMousePointer();
        // Taken over before the test below, so the flag is up to date even when the dialog stays
        // open.
        m_connectionCancelled = r.connectionCancelled;
        if (!r.close)
            return;
        m_enableTableButton = r.enableTableButton;
        // The values have been handed over by now, so emptying the boxes, the password among them,
        // loses nothing.
        ClearConnectionFields();
        accept();
    });
    // An error raised while saving skips the reset inside the block; this one covers that case.
    ResetMousePointer();
}

// Serves two buttons: false only shows the file, true lets the user set the fields of a
// fixed-width file and keeps the result.
void frmConnection::openPreview(bool layout)
{
    trapped(Module, layout ? "cmdProperty_Click" : "cmdPreview_Click", [&] {
        const ConnectionFields f = fields();
        // When previewFile() refuses the entries, no window opens.
        if (!previewFile(f))
            return;
        if (!layout) {
            frmTesto::run(this, frmTesto::PreviewOnly, false);
            return;
        }
        const cQEVWizard* w = CurrentWizard();
        // True only when the wizard's source already is this very file in fixed format; a
        // different path in the text box makes it false.
        const bool stored = w && w->Source()->Database() == f.database && w->Source()->FormatFile() == qevFixedFile;
        // Leaving without a layout returns nothing, and the remembered one stays. Names, lengths
        // and count belong together and are replaced together.
        if (const std::optional<FixedLayout> l = frmTesto::run(this, frmTesto::FieldLayout, stored)) {
            ConnectionMemory& m = connectionMemory();
            m.FixedColumnNames = l->names;
            m.FixedColumnLengths = l->lengths;
            m.FixedNumberColumns = l->count;
        }
    });
}

// Sets the label that belongs to a control in bold or back to normal. Check boxes and radio
// buttons have no entry here because they carry their own text, so they are changed themselves.
void frmConnection::highlight(QWidget* control, bool on)
{
    QWidget* label = nullptr;
    if (control == cmbColumn)
        label = label3;
    else if (control == cmbRow)
        label = label2;
    else if (control == cmbTextQualifier)
        label = label4;
    else if (control == txtAltro)
        label = lblAltro;
    else if (control == txtPassword)
        label = lblPassword;
    else if (control == txtServer)
        label = lblServer;
    else if (control == txtUser)
        label = lblUser;
    else if (control == txtSkipRows)
        label = label5;
    // The path box and its search button share two labels, of which one is visible; changing both
    // avoids asking which.
    if (control == txtDatabase || control == cmdSearch) {
        setBold(lblDatabase, on);
        setBold(lblNomeFile, on);
        return;
    }
    setBold(label ? label : control, on);
}

// Watches the controls registered in buildControls(). Events are passed on to QDialog, except the
// one shortcut that is used up here.
bool frmConnection::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        highlight(control, true);
        // Selecting the content lets typing replace it. The box for another delimiter is left out,
        // and combo boxes fail the cast.
        if (auto* box = qobject_cast<QLineEdit*>(control); box && box != txtAltro)
            box->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        if (control == txtSkipRows) {
            // checkSkipRows() may change the text it is given, so the text is written back whether
            // or not it was accepted.
            QString text = txtSkipRows->text();
            const bool good = checkSkipRows(text);
            txtSkipRows->setText(text);
            if (!good)
                return QDialog::eventFilter(watched, event); // the label stays highlighted
        }
        highlight(control, false);
        // Leaving the search button chooses the delimited layout again.
        if (control == cmdSearch && kind() == CONN_TEXTFILE)
            optDelimitato->setChecked(true);
    } else if (event->type() == QEvent::KeyPress && control == txtUser) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // In the user box Ctrl+A fills in a fixed name and moves on to the password. With a
        // further modifier held, the comparison fails and the key goes its normal way.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            txtUser->setText(QStringLiteral("Administrator"));
            txtPassword->setFocus();
            // Returning true keeps the key from the text box, which would otherwise select its
            // content.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Dravello
