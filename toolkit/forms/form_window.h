#pragma once

#include <QPointer>
#include <QWidget>

class FormClient;
class FormWindowHost;

// The top-level widget of a form: the menu bar on top, the client area below it. It reports
// to its form what the window system does to it, until the form lets go of it.
class FormWindow : public QWidget {
public:
    explicit FormWindow(FormWindowHost* host);

    // The form no longer hears of the window: it is going, and the window with it.
    void ForgetHost() { m_host = nullptr; }
    FormWindowHost* Host() const { return m_host; }
    void SetMenuBar(QWidget* menuBar);
    QWidget* MenuBar() const { return m_menuBar; }
    FormClient* Client() const { return m_client; }
    int MenuHeight() const;
    // Puts the menu bar and the client area where the form laid them out.
    void Place(const QRect& menuBar, const QRect& client);
    // Creates the native window and starts watching it for its exposures.
    void CreateNative();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    FormWindowHost* m_host;
    QPointer<QWidget> m_menuBar;
    FormClient* m_client = nullptr;
};

// The client area of a form: it erases and paints through its window's form.
class FormClient : public QWidget {
public:
    explicit FormClient(FormWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FormWindow& m_window;
};
