/*
 * Runs the camera form as a thin view over a controller that takes the decisions. Construction
 * places the widgets, picks one of two preview paths and registers the dialog as the controller's
 * view; the first show event then calls FormShow and may start a one-shot timer. A press of the
 * button runs the controller synchronously, refresh() redraws the dialog while that work goes on,
 * and afterwards modalResult() decides whether done() ends the form. QtOperator::showVideoForm
 * keeps the dialog on its stack for one modal run.
 */
#include "ui/qt/video_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QVideoWidget>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_camera.h"
#include "ui/qt/qt_fonts.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

constexpr int kClientWidth = 890;
constexpr int kClientHeight = 447;
constexpr int kStillPreviewIntervalMs = 100;

// The stride is passed explicitly because the rows are packed without padding: a width of 5 gives
// 15 bytes a row, where QImage would otherwise assume 16.
QImage toQImage(const platform::RgbImage& picture) {
    // The QImage borrows the bytes; copy() makes it own them.
    return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888)
        .copy();
}

}  // namespace

VideoFormDialog::VideoFormDialog(VideoFormController& form)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(form),
      menuBar_(this),
      devices_(QStringLiteral(u"设备"), &menuBar_),
      client_(this),
      videoWindow_(&client_),
      snapShot_(&client_),
      info_(&client_),
      panel1_(&client_),
      image1_(&panel1_) {
    setWindowTitle(QStringLiteral(u"医保实名认证"));
    setFont(songFont(14));
    setModal(true);

    menuBar_.addMenu(&devices_);
    const auto& names = form_.deviceNames();
    // The position in deviceNames() is the number the controller gets, so the third entry calls
    // SelectDevice(2).
    for (int tag = 0; tag < static_cast<int>(names.size()); ++tag) {
        QAction* item = devices_.addAction(toQString(names[static_cast<size_t>(tag)]));
        connect(item, &QAction::triggered, this, [this, tag] { form_.SelectDevice(tag); });
    }
    // There is no layout: the menu bar's height pushes client_ down, so the children's coordinates
    // stay the same whatever height the style gives the menu.
    const int menuHeight = menuBar_.sizeHint().height();
    menuBar_.setGeometry(0, 0, kClientWidth, menuHeight);
    client_.setGeometry(0, menuHeight, kClientWidth, kClientHeight);

    videoWindow_.setGeometry(5, 5, 480, 320);
    videoWindow_.setAutoFillBackground(true);
    videoWindow_.setStyleSheet(QStringLiteral("background-color: black;"));
    videoWindow_.setAlignment(Qt::AlignCenter);
    qtCamera_ = dynamic_cast<QtCamera*>(&form_.camera());
    if (qtCamera_ != nullptr) {
        video_ = new QVideoWidget(&videoWindow_);  // owned by videoWindow_
        video_->setGeometry(0, 0, 480, 320);
        qtCamera_->setPreview(video_);
    } else {
        // Any other camera has no video output of its own: its frames are drawn.
        connect(&stillPreview_, &QTimer::timeout, this, [this] { showLatestFrame(); });
        stillPreview_.start(kStillPreviewIntervalMs);
    }

    snapShot_.setGeometry(32, 340, 305, 100);
    snapShot_.setText(QStringLiteral(u"认证"));
    snapShot_.setFont(yaheiFont(29));
    // Without this, Enter pressed elsewhere in the dialog could trigger the button.
    snapShot_.setAutoDefault(false);
    connect(&snapShot_, &QPushButton::clicked, this, [this] { press(); });

    info_.setGeometry(357, 340, 121, 100);
    info_.setLineWrapMode(QPlainTextEdit::NoWrap);

    panel1_.setGeometry(496, 5, 387, 443);
    panel1_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image1_.setGeometry(1, 1, 385, 441);

    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, [this] { form_.Timer1Timer(); });

    setFixedSize(kClientWidth, menuHeight + kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Registered only now, when every widget is set up, since refresh() may be called from here
    // on. showContents() draws the first state without running the event loop inside the
    // constructor.
    form_.setView(this);
    showContents();
}

// Both the controller and the camera hold pointers into this dialog. They are cleared in the body,
// while the members, and video_ inside videoWindow_, still exist.
VideoFormDialog::~VideoFormDialog() {
    form_.setView(nullptr);
    if (qtCamera_ != nullptr) qtCamera_->setPreview(nullptr);
}

void VideoFormDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (showing_) return;  // restored after minimising: shown once already
    // Set before FormShow(), so a show event arriving during that call does not start it again.
    showing_ = true;
    form_.FormShow();
    // Read after FormShow(), so a timer setting made by that call counts.
    if (form_.timerEnabled()) timer1_.start(form_.timerInterval());
}

void VideoFormDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Escape into reject(); the close box still gets there by its own way.
    if (event->matches(QKeySequence::Cancel)) return;
    QDialog::keyPressEvent(event);
}

// refresh() processes events, so a second click can arrive while SnapShotClick() is still running;
// pressing_ drops it. A result of None leaves the form open for another press, Ok accepts, and
// anything else rejects.
void VideoFormDialog::press() {
    if (pressing_) return;  // a press is running its own message loop
    pressing_ = true;
    form_.SnapShotClick();
    pressing_ = false;
    if (form_.modalResult() != ModalResult::None)
        done(form_.modalResult() == ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void VideoFormDialog::refresh() {
    showContents();
    // The controller is still working on this thread, so new lines and pictures would otherwise
    // not appear until it returns.
    QCoreApplication::processEvents();
}

void VideoFormDialog::showContents() {
    QStringList lines;
    for (const std::string& line : form_.infoLines()) lines << toQString(line);
    info_.setPlainText(lines.join(QLatin1Char('\n')));
    if (const auto& picture = form_.picture())
        image1_.setPixmap(QPixmap::fromImage(toQImage(*picture)));
    else
        image1_.clear();
}

void VideoFormDialog::showLatestFrame() {
    const std::optional<platform::RgbImage> frame = form_.camera().latestFrame();
    if (!frame) {
        videoWindow_.clear();
        return;
    }
    // A 1280 x 720 frame becomes 480 x 270, and the label's centring leaves 25 black rows above
    // and below it.
    videoWindow_.setPixmap(QPixmap::fromImage(toQImage(*frame).scaled(480, 320, Qt::KeepAspectRatio)));
}

// accept() and reject() both end here, so the button and the close box share this path. The timers
// stop first, so no tick reaches the controller during FormCloseQuery().
void VideoFormDialog::done(int result) {
    timer1_.stop();
    stillPreview_.stop();
    form_.FormCloseQuery();
    QDialog::done(result);
}


void QtOperator::showVideoForm(const VideoFormRequest& request) {
    ensureQtApplication();
    VideoFormDialog dialog(*request.form);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

}  // namespace vusk::ui
