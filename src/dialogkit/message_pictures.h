#pragma once

#include <QPixmap>

// The two symbols of the message window, 48 x 64 pixels, drawn in code: a red error sign and
// a green notice sign.
QPixmap ErrorPicture();
QPixmap NoticePicture();
