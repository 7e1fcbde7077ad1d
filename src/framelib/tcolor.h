#pragma once

#include <QColor>
#include <QtGlobal>

// Colours in the settings are Windows colour values held in an integer:
// red + 256 × green + 65536 × blue. Values with the top byte 0xFF name a Windows system
// colour by its index in the low byte (for instance 0xFF00000F, the button face).
using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// Common Windows system colours, as stored by programs that saved them unresolved.
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

// System colours resolve to the Windows default scheme; any other value outside
// 0 ... 0xFFFFFF keeps its low 24 bits, so a damaged setting still gives a colour.
QColor TColorToQColor(TColor color);
// The alpha channel is dropped.
TColor QColorToTColor(const QColor& color);
