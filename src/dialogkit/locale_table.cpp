/*
 * Maps a numeric locale code (lcid) to facts about it through a fixed constexpr table. Each query
 * calls FindLocale, which scans kLocales in order and answers from the first entry with that code.
 * The abbreviation and ANSI code page are read straight from the entry, and the font character set
 * is derived from the code page. The language name and currency symbol come from a QLocale built
 * from the entry's language, script and territory. A code missing from the table gives an empty
 * string or 0. The table has static storage, so the pointers FindLocale returns stay valid for the
 * whole run.
 */
#include "dialogkit/locale_table.h"

#include <array>

namespace {

using L = QLocale;

// clang-format off
constexpr std::array kLocales = {
    // Europe
    LocaleEntry{1031, L::German, L::LatinScript, L::Germany, "DEU", 1252},
    LocaleEntry{2055, L::German, L::LatinScript, L::Switzerland, "DES", 1252},
    LocaleEntry{3079, L::German, L::LatinScript, L::Austria, "DEA", 1252},
    LocaleEntry{4103, L::German, L::LatinScript, L::Luxembourg, "DEL", 1252},
    LocaleEntry{5127, L::German, L::LatinScript, L::Liechtenstein, "DEC", 1252},
    LocaleEntry{2057, L::English, L::LatinScript, L::UnitedKingdom, "ENG", 1252},
    LocaleEntry{6153, L::English, L::LatinScript, L::Ireland, "ENI", 1252},
    LocaleEntry{1036, L::French, L::LatinScript, L::France, "FRA", 1252},
    LocaleEntry{2060, L::French, L::LatinScript, L::Belgium, "FRB", 1252},
    LocaleEntry{4108, L::French, L::LatinScript, L::Switzerland, "FRS", 1252},
    LocaleEntry{5132, L::French, L::LatinScript, L::Luxembourg, "FRL", 1252},
    LocaleEntry{6156, L::French, L::LatinScript, L::Monaco, "FRM", 1252},
    LocaleEntry{1040, L::Italian, L::LatinScript, L::Italy, "ITA", 1252},
    LocaleEntry{2064, L::Italian, L::LatinScript, L::Switzerland, "ITS", 1252},
    LocaleEntry{3082, L::Spanish, L::LatinScript, L::Spain, "ESN", 1252},
    LocaleEntry{2070, L::Portuguese, L::LatinScript, L::Portugal, "PTG", 1252},
    LocaleEntry{1043, L::Dutch, L::LatinScript, L::Netherlands, "NLD", 1252},
    LocaleEntry{2067, L::Dutch, L::LatinScript, L::Belgium, "NLB", 1252},
    LocaleEntry{1030, L::Danish, L::LatinScript, L::Denmark, "DAN", 1252},
    LocaleEntry{1044, L::NorwegianBokmal, L::LatinScript, L::Norway, "NOR", 1252},
    LocaleEntry{2068, L::NorwegianNynorsk, L::LatinScript, L::Norway, "NON", 1252},
    LocaleEntry{1053, L::Swedish, L::LatinScript, L::Sweden, "SVE", 1252},
    LocaleEntry{2077, L::Swedish, L::LatinScript, L::Finland, "SVF", 1252},
    LocaleEntry{1035, L::Finnish, L::LatinScript, L::Finland, "FIN", 1252},
    LocaleEntry{1039, L::Icelandic, L::LatinScript, L::Iceland, "ISL", 1252},
    LocaleEntry{1080, L::Faroese, L::LatinScript, L::FaroeIslands, "FOS", 1252},
    LocaleEntry{1134, L::Luxembourgish, L::LatinScript, L::Luxembourg, "LBX", 1252},
    LocaleEntry{1027, L::Catalan, L::LatinScript, L::Spain, "CAT", 1252},
    LocaleEntry{1069, L::Basque, L::LatinScript, L::Spain, "EUQ", 1252},
    LocaleEntry{1110, L::Galician, L::LatinScript, L::Spain, "GLC", 1252},
    LocaleEntry{2108, L::Irish, L::LatinScript, L::Ireland, "IRE", 1252},
    LocaleEntry{1106, L::Welsh, L::LatinScript, L::UnitedKingdom, "CYM", 1252},
    LocaleEntry{1045, L::Polish, L::LatinScript, L::Poland, "PLK", 1250},
    LocaleEntry{1029, L::Czech, L::LatinScript, L::CzechRepublic, "CSY", 1250},
    LocaleEntry{1051, L::Slovak, L::LatinScript, L::Slovakia, "SKY", 1250},
    LocaleEntry{1038, L::Hungarian, L::LatinScript, L::Hungary, "HUN", 1250},
    LocaleEntry{1048, L::Romanian, L::LatinScript, L::Romania, "ROM", 1250},
    LocaleEntry{1050, L::Croatian, L::LatinScript, L::Croatia, "HRV", 1250},
    LocaleEntry{1060, L::Slovenian, L::LatinScript, L::Slovenia, "SLV", 1250},
    LocaleEntry{2074, L::Serbian, L::LatinScript, L::Serbia, "SRL", 1250},
    LocaleEntry{3098, L::Serbian, L::CyrillicScript, L::Serbia, "SRB", 1251},
    LocaleEntry{5146, L::Bosnian, L::LatinScript, L::BosniaAndHerzegowina, "BSB", 1250},
    LocaleEntry{1052, L::Albanian, L::LatinScript, L::Albania, "SQI", 1250},
    LocaleEntry{1049, L::Russian, L::CyrillicScript, L::Russia, "RUS", 1251},
    LocaleEntry{1058, L::Ukrainian, L::CyrillicScript, L::Ukraine, "UKR", 1251},
    LocaleEntry{1059, L::Belarusian, L::CyrillicScript, L::Belarus, "BEL", 1251},
    LocaleEntry{1026, L::Bulgarian, L::CyrillicScript, L::Bulgaria, "BGR", 1251},
    LocaleEntry{1071, L::Macedonian, L::CyrillicScript, L::Macedonia, "MKI", 1251},
    LocaleEntry{1032, L::Greek, L::GreekScript, L::Greece, "ELL", 1253},
    LocaleEntry{1055, L::Turkish, L::LatinScript, L::Turkey, "TRK", 1254},
    LocaleEntry{1061, L::Estonian, L::LatinScript, L::Estonia, "ETI", 1257},
    LocaleEntry{1062, L::Latvian, L::LatinScript, L::Latvia, "LVI", 1257},
    LocaleEntry{1063, L::Lithuanian, L::LatinScript, L::Lithuania, "LTH", 1257},
    // The Americas
    LocaleEntry{1033, L::English, L::LatinScript, L::UnitedStates, "ENU", 1252},
    LocaleEntry{4105, L::English, L::LatinScript, L::Canada, "ENC", 1252},
    LocaleEntry{8201, L::English, L::LatinScript, L::Jamaica, "ENJ", 1252},
    LocaleEntry{10249, L::English, L::LatinScript, L::Belize, "ENL", 1252},
    LocaleEntry{11273, L::English, L::LatinScript, L::TrinidadAndTobago, "ENT", 1252},
    LocaleEntry{3084, L::French, L::LatinScript, L::Canada, "FRC", 1252},
    LocaleEntry{1046, L::Portuguese, L::LatinScript, L::Brazil, "PTB", 1252},
    LocaleEntry{2058, L::Spanish, L::LatinScript, L::Mexico, "ESM", 1252},
    LocaleEntry{4106, L::Spanish, L::LatinScript, L::Guatemala, "ESG", 1252},
    LocaleEntry{5130, L::Spanish, L::LatinScript, L::CostaRica, "ESC", 1252},
    LocaleEntry{6154, L::Spanish, L::LatinScript, L::Panama, "ESA", 1252},
    LocaleEntry{7178, L::Spanish, L::LatinScript, L::DominicanRepublic, "ESD", 1252},
    LocaleEntry{8202, L::Spanish, L::LatinScript, L::Venezuela, "ESV", 1252},
    LocaleEntry{9226, L::Spanish, L::LatinScript, L::Colombia, "ESO", 1252},
    LocaleEntry{10250, L::Spanish, L::LatinScript, L::Peru, "ESR", 1252},
    LocaleEntry{11274, L::Spanish, L::LatinScript, L::Argentina, "ESS", 1252},
    LocaleEntry{12298, L::Spanish, L::LatinScript, L::Ecuador, "ESF", 1252},
    LocaleEntry{13322, L::Spanish, L::LatinScript, L::Chile, "ESL", 1252},
    LocaleEntry{14346, L::Spanish, L::LatinScript, L::Uruguay, "ESY", 1252},
    LocaleEntry{15370, L::Spanish, L::LatinScript, L::Paraguay, "ESZ", 1252},
    LocaleEntry{16394, L::Spanish, L::LatinScript, L::Bolivia, "ESB", 1252},
    LocaleEntry{17418, L::Spanish, L::LatinScript, L::ElSalvador, "ESE", 1252},
    LocaleEntry{18442, L::Spanish, L::LatinScript, L::Honduras, "ESH", 1252},
    LocaleEntry{19466, L::Spanish, L::LatinScript, L::Nicaragua, "ESI", 1252},
    LocaleEntry{20490, L::Spanish, L::LatinScript, L::PuertoRico, "ESU", 1252},
    LocaleEntry{21514, L::Spanish, L::LatinScript, L::UnitedStates, "EST", 1252},
    // East Asia
    LocaleEntry{1041, L::Japanese, L::JapaneseScript, L::Japan, "JPN", 932},
    LocaleEntry{1042, L::Korean, L::KoreanScript, L::SouthKorea, "KOR", 949},
    LocaleEntry{2052, L::Chinese, L::SimplifiedHanScript, L::China, "CHS", 936},
    LocaleEntry{4100, L::Chinese, L::SimplifiedHanScript, L::Singapore, "ZHI", 936},
    LocaleEntry{1028, L::Chinese, L::TraditionalHanScript, L::Taiwan, "CHT", 950},
    LocaleEntry{3076, L::Chinese, L::TraditionalHanScript, L::HongKong, "ZHH", 950},
    LocaleEntry{5124, L::Chinese, L::TraditionalHanScript, L::Macau, "ZHM", 950},
    LocaleEntry{1104, L::Mongolian, L::CyrillicScript, L::Mongolia, "MNN", 1251},
    // Others often met on bench PCs
    LocaleEntry{1054, L::Thai, L::ThaiScript, L::Thailand, "THA", 874},
    LocaleEntry{1066, L::Vietnamese, L::LatinScript, L::Vietnam, "VIT", 1258},
    LocaleEntry{1037, L::Hebrew, L::HebrewScript, L::Israel, "HEB", 1255},
    LocaleEntry{1025, L::Arabic, L::ArabicScript, L::SaudiArabia, "ARA", 1256},
    LocaleEntry{16393, L::English, L::LatinScript, L::India, "ENN", 1252},
};
// clang-format on

// Windows font character sets by ANSI code page.
int charsetOfCodePage(int codePage) {
  // Every code page used in kLocales other than 1252 has a case here.
  switch (codePage) {
    case 1250:
      return 238;  // EASTEUROPE_CHARSET
    case 1251:
      return 204;  // RUSSIAN_CHARSET
    case 1253:
      return 161;  // GREEK_CHARSET
    case 1254:
      return 162;  // TURKISH_CHARSET
    case 1255:
      return 177;  // HEBREW_CHARSET
    case 1256:
      return 178;  // ARABIC_CHARSET
    case 1257:
      return 186;  // BALTIC_CHARSET
    case 1258:
      return 163;  // VIETNAMESE_CHARSET
    case 874:
      return 222;  // THAI_CHARSET
    case 932:
      return 128;  // SHIFTJIS_CHARSET
    case 936:
      return 134;  // GB2312_CHARSET
    case 949:
      return 129;  // HANGEUL_CHARSET
    case 950:
      return 136;  // CHINESEBIG5_CHARSET
    // Code page 1252, used by most European and all American entries, lands here, as does any
    // unlisted code page.
    default:
      return 0;  // ANSI_CHARSET
  }
}

// The QLocale comes from the entry's three enum fields; the lcid and abbreviation play no part in
// it.
QLocale localeOf(const LocaleEntry& entry) {
  return QLocale(entry.language, entry.script, entry.territory);
}

// Upper-cases only the first character, so "deutsch" becomes "Deutsch"; an empty text is returned
// as it is.
QString capitalized(const QString& text) {
  return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

}  // namespace

// A linear scan over the table in declaration order; nullptr when no entry carries the code.
const LocaleEntry* FindLocale(int lcid) {
  for (const LocaleEntry& entry : kLocales) {
    if (entry.lcid == lcid) {
      return &entry;
    }
  }
  return nullptr;
}

// The codes come in table order, not sorted by value: 1031, 2055, 3079 and so on.
QList<int> SupportedLocaleCodes() {
  QList<int> codes;
  for (const LocaleEntry& entry : kLocales) {
    codes.append(entry.lcid);
  }
  return codes;
}

// Example: 1031 gives the native names from Qt's locale data, "Deutsch (Deutschland)". An unknown
// code gives an empty text.
QString LocaleLanguageName(int lcid) {
  const LocaleEntry* entry = FindLocale(lcid);
  if (entry == nullptr) {
    return {};
  }
  const QLocale locale = localeOf(*entry);
  return capitalized(locale.nativeLanguageName()) + QStringLiteral(" (") +
         locale.nativeTerritoryName() + QLatin1Char(')');
}

// The three-letter abbreviation as stored, for example "DEU" for 1031.
QString LocaleAbbreviatedName(int lcid) {
  const LocaleEntry* entry = FindLocale(lcid);
  return entry == nullptr ? QString() : QString::fromLatin1(entry->abbreviation);
}

// The symbol comes from Qt's locale data, for example "€" for 1031; an unknown code gives an empty
// text.
QString LocaleCurrencySymbol(int lcid) {
  const LocaleEntry* entry = FindLocale(lcid);
  return entry == nullptr ? QString() : localeOf(*entry).currencySymbol();
}

// For example, 1045 gives 1250. An unknown code gives 0, which no entry carries.
int LocaleAnsiCodePage(int lcid) {
  const LocaleEntry* entry = FindLocale(lcid);
  return entry == nullptr ? 0 : entry->ansiCodePage;
}

// 1045 gives code page 1250 and then 238. 1031 gives 1252 and then 0, the same value an unknown
// code returns.
int LocaleCharset(int lcid) {
  const LocaleEntry* entry = FindLocale(lcid);
  return entry == nullptr ? 0 : charsetOfCodePage(entry->ansiCodePage);
}
