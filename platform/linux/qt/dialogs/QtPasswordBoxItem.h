#pragma once

#include <QQuickItem>
#include <QString>

namespace Platform::Linux::Qt {

// The C++ base of the QML type PasswordBox (Lumaloop.Dialogs 1.0): it carries the text, so the markup
// loader recognises the item by its class and hands the view a Platform::UI::PasswordBox. The text field
// itself is QML (qml/PasswordBox.qml). GUI thread only.
class QtPasswordBoxItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString password READ Password WRITE SetPassword NOTIFY passwordChanged)
public:
    explicit QtPasswordBoxItem(QQuickItem* parent = nullptr);

    QString Password() const { return password_; }
    void SetPassword(const QString& password);

signals:
    void passwordChanged();

private:
    QString password_;
};

} // namespace Platform::Linux::Qt
