#pragma once
// The two pictures of the map document, drawn here: the grey strip above the map
// that names the source and the banner under it with the product's name. 96 dots
// per inch, so that each pixel is 15 twips on the page.
#include <QImage>

namespace PreviewPictures {

// 481 x 29 pixels, "Source:Orvalis".
QImage sourceStrip();
// 481 x 51 pixels, "Orvalis".
QImage titleBanner();

// The picture with the resolution of the screen pictures it stands for (96 dpi).
QImage atScreenResolution(QImage picture);

}
