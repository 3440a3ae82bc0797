/*
 * Sends every message box through one static path that records each box's text and icon and counts
 * it before showing it, and lets a preset answer stand in for the next box. The information,
 * warning and critical calls differ only in their icon. setNextAnswer arms one answer that show
 * uses up and resets, while lastText, lastIcon and shownCount read the record that forgetShown
 * clears.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QPointer>

namespace tessiora {

namespace {

QMessageBox::StandardButton s_nextAnswer = QMessageBox::NoButton;
QString s_lastText;
QMessageBox::Icon s_lastIcon = QMessageBox::NoIcon;
int s_shownCount = 0;

} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::Information, text);
}

QMessageBox::StandardButton MessageBox::warning(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::Warning, text);
}

QMessageBox::StandardButton MessageBox::critical(QWidget* parent, const QString& text)
{
    return show(parent, QMessageBox::Critical, text);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    s_nextAnswer = answer;
}

QString MessageBox::lastText()
{
    return s_lastText;
}

QMessageBox::Icon MessageBox::lastIcon()
{
    return s_lastIcon;
}

int MessageBox::shownCount()
{
    return s_shownCount;
}

void MessageBox::forgetShown()
{
    s_lastText.clear();
    s_lastIcon = QMessageBox::NoIcon;
    s_shownCount = 0;
}

QMessageBox::StandardButton MessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    // Recorded before the preset answer is checked, so a box answered in advance still counts and
    // can be read back.
    s_lastText = text;
    s_lastIcon = icon;
    ++s_shownCount;

    if (s_nextAnswer != QMessageBox::NoButton) {
        const auto answer = s_nextAnswer;
        // Reset at once, so only one box is answered; the box after it is shown for real.
        s_nextAnswer = QMessageBox::NoButton;
        return answer;
    }

    // The box may outlive neither its parent nor a test that closes the
    // parent while the box is open, hence the guard.
    QPointer<QMessageBox> box =
        new QMessageBox(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    // exec runs a local event loop until the box closes; if the parent is destroyed meanwhile, the
    // guard turns null and deleting it does nothing.
    const int answer = box->exec();
    delete box;
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace tessiora
