#include "window/shell/UnCalc.h"

#include "window/protocol/ProtocolLineWriter.h"
#include "window/help/About.h"
#include "window/layout/Accessibility.h"
#include "window/shell/AppTitle.h"
#include "window/widgets/PictureIcon.h"
#include "window/layout/ControlProperties.h"
#include "window/widgets/Cursors.h"
#include "window/shell/Dispatcher.h"
#include "window/shell/EventHooks.h"
#include "window/shell/HintTracker.h"
#include "window/shell/KeyRouter.h"
#include "window/layout/MenuHints.h"
#include "window/settings/SettingsFile.h"
#include "window/platform/SingleInstance.h"
#include "window/platform/WindowSystem.h"
#include "window/platform/WindowFont.h"
#include "window/shell/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

// The icons, cursors and pictures live in a resource compiled into the window
// library; a static library must register it explicitly.
static void InitWindowResources()
{
    Q_INIT_RESOURCE(quillar);
}

TForm1::TForm1(Platform& platform)
    : TForm1(platform, Options{})
{
}

TForm1::TForm1(Platform& platform, Options options)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , platform_(platform)
    , options_(std::move(options))
{
    InitWindowResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kAppTitle);
    setWindowIcon(PictureIcon(QStringLiteral("quillar")));
    setFont(WindowFont());
    setFixedSize(ModeClientSize(SizeMode::Medium));
    // The window manager works out the frame while the controls are built.
    frameQuestion_.Ask(*this);

    BuildControls();
    menusPending_ = options_.hiddenPartsAfterShow;
    if (!menusPending_)
        BuildMenus();
    NoteUnresolved(ApplyAccessibleNames(*this));
    NoteUnresolved(ApplyTabOrder(*this));

    router_ = new KeyRouter(
        this, [this] { Dispatch([this] { FormHelp(); }); }, this);
    hints_ = new HintTracker(
        this, [this](const QString& hint) { SBar->SetText(hint); }, this);
    qApp->installEventFilter(router_);
    qApp->installEventFilter(hints_);
    ConnectHandlers();
    if (!menusPending_)
        ConnectMenuHandlers();
    CheckStoredProperties();

    FormCreate();
    // The complex panel comes after the window's own steps either way, so
    // that its controls are given their cursors by it alone.
    if (options_.hiddenPartsAfterShow) {
        // Shown before the rest is built (a restored maximum size): the
        // panel builds its controls first.
        OnEvent(P5, QEvent::ShowToParent, [this](QEvent&) {
            BuildComplexPanel();
            return false;
        });
    } else {
        BuildComplexPanel();
    }
    WarnUnresolved();
}

void TForm1::ShowAtStart()
{
    show();
    FlushWindowSystemRequests();
    BuildHiddenPartsAfterShow();
}

void TForm1::BuildHiddenPartsAfterShow()
{
    if (menusPending_) {
        menusPending_ = false;
        BuildMenus();
        ConnectMenuHandlers();
    }
    BuildComplexPanel();
    WarnUnresolved();
}

void TForm1::BuildComplexPanel()
{
    if (complexPanelBuilt_)
        return;
    complexPanelBuilt_ = true;
    BuildComplexPanelControls();
    // The name index, when made, was made before these controls were.
    if (namedObjects_.isEmpty())
        IndexNamedObjects();
    else
        AddToNameIndex(*P5);
    NoteUnresolved(ApplyComplexPanelNames(*this));
    NoteUnresolved(ApplyComplexPanelTabOrder(*this));
    AssignProgramCursors(P5);
    ConnectComplexHandlers();
    WarnUnresolved();
}

void TForm1::ConnectMenuHandlers()
{
    AttachContextMenus();
    for (QMenu* menu : {PM1, PM2, PM3, PM4, PM5, PM6, PM7, PM8, PM9})
        ForwardMenuHints(this, menu);
    ConnectReferenceItems();
    ConnectBindings(std::exchange(pendingBindings_, {}));
}

TForm1::~TForm1()
{
    // Destroyed without a close (the session ends, the program is stopped
    // from outside): the settings are saved now, as a close would have.
    if (SettingsRestored && !SettingsClosed && SaveSettings && !SettingsSavedAtEnd)
        Dispatch([this] { WriteSettingsFile(true); });
    qApp->removeEventFilter(router_);
    qApp->removeEventFilter(hints_);
}

void TForm1::AttachContextMenus()
{
    router_->SetContextMenu(this, PM1);
    router_->SetContextMenu(CB2, PM2);
    router_->SetContextMenu(CB3, PM3);
    router_->SetContextMenu(M1, PM4);
}

void TForm1::FormCreate()
{
    // 1. One copy of the program only.
    if (options_.singleInstance) {
        instance_ = std::make_unique<SingleInstance>(kAppTitle);
        if (instance_->Claim()) {
            connect(instance_.get(), &SingleInstance::activationRequested, this, [this](const QByteArray& token) {
                // Under Wayland the compositor brings a window forward only
                // with the token the launcher gave the later copy; Qt takes
                // it from the environment when the window asks.
                if (!token.isEmpty())
                    qputenv("XDG_ACTIVATION_TOKEN", token);
                if (isMinimized())
                    showNormal();
                show();
                raise();
                activateWindow();
            });
        } else {
            secondInstance_ = true;
        }
    }

    // 2. Shrink while another application is active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            Dispatch([this] { AppActive(); });
        else
            Dispatch([this] { AppDeactive(); });
    });

    // 3. The program's own cursors.
    AssignProgramCursors(this);

    // 4. Initial state.
    CB3->setCurrentIndex(0);
    M1->clear();
    AlgebraicForm = true;
    OperationPending = false;
    FirstOperandText.clear();

    // 5. Settings and help file names beside the program; the settings
    // move to the user's configuration folder when the program's folder
    // cannot be written.
    const QString program = options_.programFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                                           : options_.programFile;
    const QFileInfo info(program);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    IniFileName = SettingsFileFor(program);
    HelpFileName = stem + QStringLiteral(".HLP");

    // 6. The file dialogs open in the program's folder, or in the user's
    // documents when that folder cannot be written.
    const QString folder = FileDialogFolder(program, IniFileName);
    SD1 = {QStringLiteral("Сохранение протокола"), QStringLiteral("Файл протокола (*.doc)"),
           QStringLiteral("*.doc"), folder, QStringLiteral("doc"), 6};
    SD2 = {QStringLiteral("Сохранение списка памяти"), QStringLiteral("Файл статистических данных (*.txt)"),
           QStringLiteral("*.txt"), folder, QStringLiteral("txt"), 15};
    OD1 = {QStringLiteral("Загрузить статистические данные"), QStringLiteral("Файл статистических данных (*.txt)"),
           QStringLiteral("*.txt"), folder, QString(), 15};
    OD2 = {QStringLiteral("Открыть сохраненный протокол"),
           QStringLiteral("Файлы протокола (*.doc);;Текстовые файлы (*.txt)"),
           QStringLiteral("*.doc"), folder, QString(), 6};
}

QString TForm1::ProgramFolder() const
{
    // The help files stay beside the program wherever the settings live.
    return QFileInfo(HelpFileName).absolutePath();
}

TAboutBox* TForm1::AboutBox() const
{
    return aboutBox_;
}

void TForm1::SetAboutBox(TAboutBox* aboutBox)
{
    aboutBox_ = aboutBox;
}

void TForm1::Dispatch(const std::function<void()>& command)
{
    RunCommand(platform_, this, command);
}

void TForm1::IsBtnClick()
{
    CB1->setFocus(Qt::OtherFocusReason);
    QLineEdit* edit = CB1->lineEdit();
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
}

bool TForm1::IsBeep() const
{
    return ChB1->isChecked();
}

void TForm1::Beep()
{
    if (IsBeep())
        platform_.Beep();
}

void TForm1::AppendProtocolLine(const QString& line)
{
    ProtocolLines->Append(line);
}

void TForm1::SetHint(QObject* control, const QString& hint)
{
    control->setProperty(kHintProperty, hint);
    FollowHint(control, hint);
    if (auto* widget = qobject_cast<QWidget*>(control); widget && !widget->toolTip().isEmpty())
        widget->setToolTip(hint);
    hints_->Refresh();
}

QString TForm1::StatusText() const
{
    return SBar->Text();
}

bool TForm1::event(QEvent* event)
{
    // Menu items report their hint while they are highlighted.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (tip.isEmpty())
            hints_->Refresh();
        else
            SBar->SetText(tip);
        return true;
    }
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        PlaceAtFirstShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (aboutBox_)
        aboutBox_->close();
    QWidget::closeEvent(event);
    // The close is granted: the settings are written now, and a failure to
    // write them is reported without holding the close up.
    if (SettingsRestored) {
        SettingsClosed = true;
        if (SaveSettings)
            Dispatch([this] { WriteSettingsFile(false); });
    }
}
