#pragma once

// Every measure of the card page, in millimetres. Positions are relative to
// the top-left corner of their band; the bands are laid out from the top-left
// corner of the printable area (inside the margins).

namespace tessiora::cardlayout {

struct Box
{
    double left;
    double top;
    double width;
    double height;
};

struct TextSpot
{
    double left;
    double top;
    double pointSize;
};

constexpr double PageWidth = 210.0;
constexpr double PageHeight = 297.0;
constexpr double Margin = 6.35;
constexpr double PrintableWidth = PageWidth - 2 * Margin;
constexpr double PrintableHeight = PageHeight - 2 * Margin;

constexpr double HeaderHeight = 21.167;
constexpr double DetailHeight = 137.584;
constexpr double FooterHeight = 10.848;

constexpr double HeaderTop = 0.0;
constexpr double DetailTop = HeaderTop + HeaderHeight;
// A page footer sits at the foot of the printable area, whatever the height
// of the bands above it.
constexpr double FooterTop = PrintableHeight - FooterHeight;

// Header band
constexpr Box Logo{1.852, 0.0, 51.594, 13.229};
constexpr Box Tagline{143.140, 0.265, 51.594, 13.229};
constexpr Box ContactLine{3.175, 11.642, 192.405, 4.445};
constexpr double ContactLinePointSize = 10.0;
constexpr Box HeaderBar{2.646, 18.256, 192.617, 2.381};

// Detail band
constexpr Box FiscalCardFront{3.440, 6.350, 93.472, 56.886};
constexpr Box FiscalCardBack{98.690, 5.821, 94.192, 57.415};
constexpr Box HealthCardFront{4.763, 67.998, 91.811, 55.563};

constexpr TextSpot FiscalCardCode{17.727, 34.396, 12.0};
constexpr TextSpot FiscalCardSurname{17.727, 41.275, 8.0};
constexpr TextSpot FiscalCardName{17.727, 45.773, 8.0};
constexpr TextSpot FiscalCardBirthplace{17.727, 49.742, 8.0};
constexpr TextSpot FiscalCardProvince{17.727, 53.975, 8.0};
constexpr TextSpot FiscalCardBirthDate{59.002, 53.975, 8.0};
constexpr TextSpot FiscalCardSex{82.021, 45.244, 8.0};

constexpr TextSpot HealthCardCode{17.992, 87.048, 10.0};
constexpr TextSpot HealthCardSurname{21.960, 93.398, 8.0};
constexpr TextSpot HealthCardName{21.960, 98.690, 8.0};
constexpr TextSpot HealthCardBirthplace{21.960, 103.981, 8.0};
constexpr TextSpot HealthCardProvince{21.960, 109.009, 8.0};
constexpr TextSpot HealthCardBirthDate{21.960, 114.300, 8.0};
constexpr TextSpot HealthCardSex{82.021, 97.367, 8.0};

constexpr Box Disclaimer{4.763, 130.704, 191.294, 2.646};
constexpr double DisclaimerPointSize = 6.0;

// Footer band
constexpr Box FooterBar{4.498, 0.794, 192.617, 2.381};
constexpr Box FooterLine{3.175, 3.175, 196.596, 4.445};
constexpr double FooterLinePointSize = 10.0;

// Bars: fill and outline as red, green, blue.
constexpr int BarFill[3] = {216, 83, 1};
constexpr int BarOutline[3] = {192, 87, 1};
// One screen pixel at 96 per inch, the thinnest line a layout designer draws.
constexpr double BarOutlineWidth = 25.4 / 96;

} // namespace tessiora::cardlayout
