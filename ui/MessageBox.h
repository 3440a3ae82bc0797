#pragma once

// Every modal message of the program goes through here, so that a test can
// answer a box before it opens and read what it would have said.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace tessiora {

class MessageBox
{
public:
    static QMessageBox::StandardButton information(QWidget* parent, const QString& text);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& text);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& text);

    // The next box is not shown: it returns this answer at once. NoButton
    // (the default) shows boxes again.
    static void setNextAnswer(QMessageBox::StandardButton answer);

    // What the most recent box said, shown or answered in advance.
    static QString lastText();
    static QMessageBox::Icon lastIcon();
    static int shownCount();
    static void forgetShown();

private:
    static QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& text);
};

} // namespace tessiora
