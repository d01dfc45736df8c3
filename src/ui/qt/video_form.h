#pragma once
// The view of the camera form: the live picture, the "设备" menu, the "认证"
// button, the progress lines and the cut picture, laid out as the system's
// form (client area 890 x 447). Every event goes to the controller; the
// dialog closes once the controller has decided how it ends. Built without
// showing, so a test can show it non-modally; QtOperator runs it modally.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/video_form.h"

class QVideoWidget;

namespace vusk::ui {

class QtCamera;

class VideoFormDialog : public QDialog, public VideoFormView {
public:
    // REQUIRES: ensureQtApplication() has run. The controller outlives the dialog.
    explicit VideoFormDialog(VideoFormController& form);
    ~VideoFormDialog() override;

    void refresh() override;
    void done(int result) override;

    QMenu& devicesMenu() { return devices_; }
    QPushButton& snapShotButton() { return snapShot_; }
    QPlainTextEdit& infoMemo() { return info_; }
    QLabel& cutPicture() { return image1_; }
    QLabel& videoWindow() { return videoWindow_; }

protected:
    void showEvent(QShowEvent* event) override;
    // The form has no cancel button: Escape does not end the check.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press();
    void showContents();
    void showLatestFrame();

    VideoFormController& form_;
    QtCamera* qtCamera_ = nullptr;  // the camera, when it previews into a video widget
    bool showing_ = false;
    bool pressing_ = false;
    // Children as members: destroyed before QDialog, which then has none left to delete.
    QMenuBar menuBar_;
    QMenu devices_;
    QWidget client_;
    QLabel videoWindow_;
    QVideoWidget* video_ = nullptr;  // owned by videoWindow_
    QPushButton snapShot_;
    QPlainTextEdit info_;
    QFrame panel1_;
    QLabel image1_;
    QTimer timer1_;
    QTimer stillPreview_;
};

}  // namespace vusk::ui
