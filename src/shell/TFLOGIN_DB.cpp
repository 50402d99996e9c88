#include "shell/TFLOGIN_DB.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "qcdb/core/ConnectionInfo.h"
#include "shell/core/DataSourceList.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stands in for the system's data-link dialog: builds a connection string in the list's key style.
class ConnectionDialog : public QDialog
{
public:
    // The string passed in only fills the fields; the caller reads the result from
    // connectionString() once exec() returns Accepted. A string that cannot be parsed leaves the
    // starting values: SQLite, port 5432 and empty texts.
    ConnectionDialog(const QString& connection, QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("데이터 연결 속성"));
        m_provider = new QComboBox(this);
        // The order counts: the prefill below, connectionString() and updateFields() take index 0
        // as SQLite and anything else as PostgreSQL, so another provider means changing all three.
        m_provider->addItems({QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});
        m_file = new QLineEdit(this);
        auto* browse = new QToolButton(this);
        browse->setText(QStringLiteral("…"));
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(m_file);
        fileRow->addWidget(browse);
        m_host = new QLineEdit(this);
        m_port = new QSpinBox(this);
        m_port->setRange(1, 65535);
        m_port->setValue(5432);
        m_database = new QLineEdit(this);
        m_user = new QLineEdit(this);
        m_password = new QLineEdit(this);
        m_password->setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("공급자"), m_provider);
        form->addRow(QStringLiteral("파일"), fileRow);
        form->addRow(QStringLiteral("서버"), m_host);
        form->addRow(QStringLiteral("포트"), m_port);
        form->addRow(QStringLiteral("데이타베이스"), m_database);
        form->addRow(QStringLiteral("사용자"), m_user);
        form->addRow(QStringLiteral("암호"), m_password);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(browse, &QToolButton::clicked, this, [this] {
            // A save dialog also accepts a file name that does not exist yet, which registering a
            // new database needs. Nothing is written here, so picking an existing file calls for
            // no overwrite question.
            const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("데이타베이스 파일"), m_file->text(),
                                                              QStringLiteral("SQLite (*.db);;*"), nullptr,
                                                              QFileDialog::DontConfirmOverwrite);
            if (!file.isEmpty())
                m_file->setText(file);
        });
        connect(m_provider, &QComboBox::currentIndexChanged, this, &ConnectionDialog::updateFields);

        qcdb::ConnectionInfo info;
        if (qcdb::ConnectionInfo::parse(connection, &info, nullptr)) {
            const bool sqlite = info.backend == qcdb::Backend::SQLite;
            m_provider->setCurrentIndex(sqlite ? 0 : 1);
            (sqlite ? m_file : m_host)->setText(info.host);
            m_port->setValue(info.port);
            m_database->setText(info.database);
            m_user->setText(info.user);
            m_password->setText(info.password);
        }
        // Called outright because currentIndexChanged fires only on a change: for a SQLite string
        // the index is already 0, and the server fields would stay enabled.
        updateFields();
    }

    QString connectionString() const
    {
        qcdb::ConnectionInfo info;
        info.backend = m_provider->currentIndex() == 0 ? qcdb::Backend::SQLite : qcdb::Backend::PostgreSQL;
        // host carries the file path for SQLite and the server name otherwise, the same double use
        // as in the constructor's prefill. The password alone among the texts is not trimmed,
        // since a blank may belong to it.
        info.host = info.backend == qcdb::Backend::SQLite ? m_file->text().trimmed() : m_host->text().trimmed();
        info.port = m_port->value();
        info.database = m_database->text().trimmed();
        info.user = m_user->text().trimmed();
        info.password = m_password->text();
        return info.toString();
    }

private:
    // A disabled field keeps its text, so switching the provider and back loses nothing typed.
    void updateFields()
    {
        const bool sqlite = m_provider->currentIndex() == 0;
        m_file->setEnabled(sqlite);
        // The element type is spelled out because QLineEdit* and QSpinBox* in one braced list give
        // the compiler no single type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{m_host, m_port, m_database, m_user, m_password})
            w->setEnabled(!sqlite);
    }

    QComboBox* m_provider;
    QLineEdit* m_file;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

// The editor of a "경로" cell: the text and an ellipsis button that opens the connection dialog.
// The connection string's editor: the password masked mark by mark while it is typed, pasted or built with "…",
// the string itself kept behind the marks.
class ConnectionEdit : public QLineEdit
{
public:
    explicit ConnectionEdit(QWidget* parent) : QLineEdit(parent)
    {
        // After a user's edit the shown text still has marks where the password was, so the real
        // string is worked out from the previous one, the new text and the cursor. show() then
        // masks whatever was just typed.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) {
            if (m_showing)
                return;
            const int cursor = cursorPosition();
            m_connection = DataSource_EditBehindMask(m_connection, shown, cursor);
            show(cursor);
        });
    }
    // Callers need this rather than text(), which returns the marks in place of the password.
    QString connection() const { return m_connection; }
    void setConnection(const QString& connection)
    {
        m_connection = connection;
        show(int(connection.size()));
    }

private:
    // Inside this class the name hides QWidget::show(). When the marks already match, nothing is
    // set, which leaves the cursor and the undo history alone.
    void show(int cursor)
    {
        const QString masked = DataSource_MaskedInPlace(m_connection);
        if (masked == text())
            return;
        // setText() emits textChanged before it returns; without the flag the handler would take
        // the masked text for a user's edit of m_connection. It also moves the cursor to the end,
        // hence the position set again afterwards.
        m_showing = true;
        setText(masked);
        setCursorPosition(cursor);
        m_showing = false;
    }

    QString m_connection;
    bool m_showing = false;
};

class PathDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The view's editor is the surrounding box, so setEditorData() and setModelData() find the
    // line edit inside it by the object name "edit"; the three places must agree on that name.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QWidget(parent);
        auto* edit = new ConnectionEdit(box);
        edit->setObjectName(QStringLiteral("edit"));
        auto* button = new QToolButton(box);
        button->setText(QStringLiteral("…"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(edit);
        row->addWidget(button);
        // The view gives the focus to the box; the proxy hands it on to the line edit, so typing
        // goes there.
        box->setFocusProxy(edit);
        connect(button, &QToolButton::clicked, box, [edit, box] {
            ConnectionDialog dialog(edit->connection(), box->window());
            if (dialog.exec() == QDialog::Accepted)
                edit->setConnection(dialog.connectionString());
        });
        return box;
    }
    // A connection string carries its login: the password is shown masked, in the cell by a fixed mask, in its
    // editor mark by mark, whether it was stored, typed or built with "…".
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(DataSource_MaskedPassword(value.toString()), locale);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        editor->findChild<ConnectionEdit*>(QStringLiteral("edit"))->setConnection(index.data(Qt::EditRole).toString());
    }
    // Writes the real string back to the item. Storing the editor's text() instead would put the
    // marks into the saved list and lose the password.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, editor->findChild<ConnectionEdit*>(QStringLiteral("edit"))->connection());
    }
};

} // namespace

TFLOGIN_DB::TFLOGIN_DB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FLOGIN_DB"));
    setWindowTitle(QStringLiteral("데이터베이스"));
    Grid = new QTableWidget(Rows, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("데이타명"), QStringLiteral("경로")});
    Grid->setColumnWidth(0, 130);
    Grid->setColumnWidth(1, 224);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate, so the grid is made its parent.
    Grid->setItemDelegateForColumn(1, new PathDelegate(Grid));
    // Every cell gets an item up front, because loading, checking and saving dereference
    // Grid->item() without a null test.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 2; ++c)
            Grid->setItem(r, c, new QTableWidgetItem);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("Btn_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addLayout(buttons);
    resize(620, 400);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Loaded once at construction, not on a show event, so an editor shown again still has what
    // was typed.
    FormShow();
}

void TFLOGIN_DB::FormShow()
{
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Grid);
    Db_Path_Load(paths, CkgMode::Grid);
    const auto fill = [this](int column, const QStringList& lines) {
        if (!lines.isEmpty())
            Grid->horizontalHeaderItem(column)->setText(lines[0]);
        for (int r = 0; r < Rows; ++r)
            Grid->item(r, column)->setText(lines.value(r + 1));
    };
    fill(0, names);
    fill(1, paths);
}

// A cell of blanks counts as empty, so a row with blanks in one column and nothing in the other
// passes as an empty row.
int TFLOGIN_DB::UnpairedRow() const
{
    for (int r = 0; r < Rows; ++r)
        if (Grid->item(r, 0)->text().trimmed().isEmpty() != Grid->item(r, 1)->text().trimmed().isEmpty())
            return r;
    return -1;
}

bool TFLOGIN_DB::SaveLists(QString* error)
{
    // The reverse of FormShow(): header first, then all ten rows, empty ones included, so both
    // lists come out with eleven lines and equal positions.
    const auto column = [this](int c) {
        QStringList lines{Grid->horizontalHeaderItem(c)->text()};
        for (int r = 0; r < Rows; ++r)
            lines << Grid->item(r, c)->text();
        return lines;
    };
    const QStringList names = column(0), paths = column(1);
    return Ckg_Save(Db_Nm_FileName(), names, error) && Ckg_Save(Db_Path_FileName(), paths, error);
}

// accept() and reject() both end here, so an open cell editor is committed whichever way the
// dialog closes.
void TFLOGIN_DB::done(int result)
{
    Grid->setCurrentItem(nullptr); // commits the cell being edited
    QDialog::done(result);
}

bool TFLOGIN_DB::Save()
{
    // The checks below read the grid items, so text still in an open cell editor has to reach its
    // item first.
    Grid->setCurrentItem(nullptr);
    // A name and its connection string share a position once the empty lines are dropped: a row with only one of
    // them would pair every later name with the wrong database.
    const int unpaired = UnpairedRow();
    if (unpaired >= 0) {
        MessageBox::info(this, QStringLiteral("데이타명과 경로를 함께 입력하십시오. (%1행)").arg(unpaired + 1));
        // Puts the user on the empty half of the row: a name without a path in the third row gives
        // unpaired 2, "3행" in the message and cell (2, 1).
        Grid->setCurrentCell(unpaired, Grid->item(unpaired, 0)->text().trimmed().isEmpty() ? 0 : 1);
        return false;
    }
    QString error;
    // Files come before lists: if a database cannot be made, the saved lists have not been touched
    // yet.
    if (!CreateMissingFiles(&error) || !SaveLists(&error)) {
        MessageBox::info(this, error);
        return false;
    }
    return true;
}

bool TFLOGIN_DB::edit(QWidget* parent)
{
    TFLOGIN_DB editor(parent);
    return dialogSave::execUntilSaved(&editor, [&] { return editor.Save(); });
}

bool TFLOGIN_DB::CreateMissingFiles(QString* error)
{
    // An embedded database registered at a file that is not there yet is made there now, as a server's database is
    // prepared at its first login: the schema and what a site needs to run, none of the demo's records.
    for (int r = 0; r < Rows; ++r) {
        const QString path = Grid->item(r, 1)->text().trimmed();
        qcdb::ConnectionInfo info;
        // Passed over without a message: empty or unparsable strings, server databases, a blank
        // file name and files already there. The last case makes a retry harmless, since databases
        // made before a later row failed are not made again.
        if (path.isEmpty() || !qcdb::ConnectionInfo::parse(path, &info, nullptr) ||
            info.backend != qcdb::Backend::SQLite || info.host.trimmed().isEmpty() || QFileInfo::exists(info.host))
            continue;
        QString why;
        if (!DataSource_CreateSqlite(info.host, false, &why)) {
            if (error)
                *error = QStringLiteral("%1 (%2행)\n%3").arg(Grid->item(r, 0)->text().trimmed()).arg(r + 1).arg(why);
            Grid->setCurrentCell(r, 1);
            return false;
        }
        MessageBox::info(this, QStringLiteral("새 데이타베이스 파일을 만들었습니다: %1").arg(info.host));
    }
    return true;
}
