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

// A data field has no box: its text starts at (left, top) and must end by
// right, its card's edge or the caption beside it on the same line.
struct TextSpot
{
    double left;
    double top;
    double pointSize;
    double right;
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

// Texts end this far inside their card's edge, clear of its outline.
constexpr double CardTextInset = 1.0;
constexpr double FiscalCardTextEnd = FiscalCardFront.left + FiscalCardFront.width - CardTextInset;
constexpr double HealthCardTextEnd = HealthCardFront.left + HealthCardFront.width - CardTextInset;

// The fiscal code as a Code 39 barcode, on a white label drawn only when
// there is a code: on the back of the fiscal-code card and on the front of
// the health card, each with the code in plain text under the bars.
constexpr Box FiscalCardBarcode{FiscalCardBack.left + 42.2, FiscalCardBack.top + 40.0, 48.0, 11.2};
constexpr Box HealthCardBarcode{HealthCardFront.left + 42.3, HealthCardFront.top + 40.2, 48.0, 11.2};
// The narrow element is 1/150 inch: two dots at 300 dpi, four at 600. Code 39
// asks a wide element 2.2 to 3 times as wide when the narrow one is under
// 0.5 mm, a quiet zone of ten narrow elements on either side, and bars at
// least 15% as tall as the symbol is long (44 mm here).
constexpr double BarcodeModule = 25.4 / 150;
constexpr double BarcodeWideToNarrow = 2.5;
constexpr double BarcodeQuietZone = 10 * BarcodeModule;
constexpr double BarcodeLabelPadding = 0.6;
constexpr double BarcodeBarHeight = 7.0;
constexpr double BarcodeTextGap = 0.3;
constexpr double BarcodeTextPointSize = 7.0;

// Fields that share their line with a caption or the barcode stop before it:
// the name before SESSO (where its ruled line ends), the province before DATA
// DI NASCITA, the health card's province and date before the barcode label.
constexpr double FiscalCardNameEnd = FiscalCardFront.left + 70.5;
constexpr double FiscalCardProvinceEnd = FiscalCardFront.left + 38.5;
constexpr double HealthCardNameEnd = HealthCardFront.left + 68.0;
constexpr double HealthCardBesideBarcodeEnd = HealthCardBarcode.left - CardTextInset;

constexpr TextSpot FiscalCardCode{17.727, 34.396, 12.0, FiscalCardTextEnd};
constexpr TextSpot FiscalCardSurname{17.727, 41.275, 8.0, FiscalCardTextEnd};
constexpr TextSpot FiscalCardName{17.727, 45.773, 8.0, FiscalCardNameEnd};
constexpr TextSpot FiscalCardBirthplace{17.727, 49.742, 8.0, FiscalCardTextEnd};
constexpr TextSpot FiscalCardProvince{17.727, 53.975, 8.0, FiscalCardProvinceEnd};
constexpr TextSpot FiscalCardBirthDate{59.002, 53.975, 8.0, FiscalCardTextEnd};
constexpr TextSpot FiscalCardSex{82.021, 45.244, 8.0, FiscalCardTextEnd};

constexpr TextSpot HealthCardCode{17.992, 87.048, 10.0, HealthCardTextEnd};
constexpr TextSpot HealthCardSurname{21.960, 93.398, 8.0, HealthCardTextEnd};
constexpr TextSpot HealthCardName{21.960, 98.690, 8.0, HealthCardNameEnd};
constexpr TextSpot HealthCardBirthplace{21.960, 103.981, 8.0, HealthCardTextEnd};
constexpr TextSpot HealthCardProvince{21.960, 109.009, 8.0, HealthCardBesideBarcodeEnd};
constexpr TextSpot HealthCardBirthDate{21.960, 114.300, 8.0, HealthCardBesideBarcodeEnd};
constexpr TextSpot HealthCardSex{82.021, 97.367, 8.0, HealthCardTextEnd};
// A text too long for its room is first narrowed, down to this share of its
// width; beyond that it is made smaller as well.
constexpr double NarrowestText = 0.8;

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
