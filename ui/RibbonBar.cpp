/*
 * Styles a tab widget as a ribbon. It uses the application's font for its commands and a palette
 * whose window colour is auto-filled behind the tabs. A style sheet draws a rounded pane with a
 * vertical gradient and tabs that get a border and a light background only when selected.
 */
#include "RibbonBar.h"

#include <QApplication>
#include <QPalette>

namespace tessiora {

RibbonBar::RibbonBar(QWidget* parent)
    : QTabWidget(parent)
{
    // Commands speak in the desktop's own font, whatever the form uses.
    setFont(QApplication::font());

    // Without auto-fill, the window colour set next would not be painted behind the tab strip.
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xdd, 0xe1, 0xe6));
    setPalette(silver);
    // Document mode off keeps the pane's frame, which the style sheet then draws.
    setDocumentMode(false);
    setStyleSheet(QStringLiteral("QTabWidget::pane {"
                                 "  border: 1px solid #a9b0b9; border-radius: 3px; top: -1px;"
                                 "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 "    stop:0 #fcfcfd, stop:0.65 #eceef1, stop:1 #dfe2e6); }"
                                 "QTabWidget::tab-bar { left: 8px; }"
                                 "QTabBar::tab {"
                                 "  padding: 3px 14px; margin-top: 2px; color: #1f2d3d;"
                                 "  border: 1px solid transparent; border-bottom: none;"
                                 "  border-top-left-radius: 3px; border-top-right-radius: 3px; }"
                                 "QTabBar::tab:selected {"
                                 "  background: #fcfcfd; border-color: #a9b0b9; }"));
}

RibbonBar::~RibbonBar() = default;

} // namespace tessiora
