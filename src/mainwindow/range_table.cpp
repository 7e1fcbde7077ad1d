/*
 * Builds the default calibration tables for the voltage and current channels and reads range
 * calibrations from the configuration store. ReadRangeSection fills a RangeSection from a
 * section's DC key and its per-row keys, and each key defaults to the matching row of the given
 * table. ApplyRangeRow then copies one row into a ChannelSettings. ReadGateChannel reads the
 * single gate row directly into a copy of the default gate channel.
 */
#include "mainwindow/range_table.h"

#include "base/text_utils.h"
#include "framelib/config_store.h"

namespace {

// Only ADCrange, Scale and Fullrange are set per row. Offset and Offset_bin keep the RangeRow
// initialisers, 0.0 and 0.
RangeTable MakeTable(const std::array<double, kRangeRows>& adcRange,
                     const std::array<qint32, kRangeRows>& scale,
                     const std::array<double, kRangeRows>& fullRange) {
  RangeTable table{};
  for (int row = 0; row < kRangeRows; ++row) {
    table[row].ADCrange = adcRange[row];
    table[row].Scale = scale[row];
    table[row].Fullrange = fullRange[row];
  }
  return table;
}

}  // namespace

RangeTable DefaultRangeTableV() {
  // Row 0, for example, gets sensitivity 2.0, scale 1 and full range 2.0. Row 2 has sensitivity
  // 8.0 but full range 10.0.
  return MakeTable({2.0, 4.0, 8.0, 20.0}, {1, 2, 3, 4}, {2.0, 4.0, 10.0, 20.0});
}

RangeTable DefaultRangeTableA() {
  return MakeTable({8.0, 8.0, 8.0, 8.0}, {6, 7, 8, 9}, {100.0, 200.0, 400.0, 800.0});
}

RangeSection ReadRangeSection(const QString& section, const RangeTable& defaults) {
  RangeSection result;
  result.DC = static_cast<quint8>(IniReadInteger(section, QStringLiteral("DC"), 1));
  for (int row = 0; row < kRangeRows; ++row) {
    // Row 3 gives the suffix "03", so the keys read are Fullrange_03, ADCrange_03, Offset_03,
    // Offset_bin_03 and Scale_03.
    const QString nn = IntToStrZero(row, 2);
    const RangeRow& def = defaults[row];
    RangeRow& out = result.rows[row];
    out.Fullrange = IniReadFloat(section, QStringLiteral("Fullrange_") + nn, def.Fullrange);
    out.ADCrange = IniReadFloat(section, QStringLiteral("ADCrange_") + nn, def.ADCrange);
    out.Offset = IniReadFloat(section, QStringLiteral("Offset_") + nn, def.Offset);
    out.Offset_bin = IniReadInteger(section, QStringLiteral("Offset_bin_") + nn, def.Offset_bin);
    out.Scale = IniReadInteger(section, QStringLiteral("Scale_") + nn, def.Scale);
  }
  return result;
}

ChannelSettings ReadGateChannel() {
  const QString section = QStringLiteral("ADC_VG");
  // Starts from the default gate channel, so any field not read here keeps its default. Unlike
  // ADC_V and ADC_A, these keys have no row suffix.
  ChannelSettings gate = DefaultChannelSettings()[ChannelGate];
  gate.DcLevel = static_cast<quint8>(IniReadInteger(section, QStringLiteral("DC"), 1));
  gate.FullScale = IniReadFloat(section, QStringLiteral("Fullrange"), 20.0);
  gate.Sensitivity = IniReadFloat(section, QStringLiteral("ADCrange"), 8.0);
  gate.ValueOffset = IniReadFloat(section, QStringLiteral("Offset"), 0.0);
  gate.ZeroBin = IniReadInteger(section, QStringLiteral("Offset_bin"), 0);
  return gate;
}

// Scale is not copied and stays in the row only.
void ApplyRangeRow(const RangeRow& row, ChannelSettings& channel) {
  channel.FullScale = row.Fullrange;
  channel.ValueOffset = row.Offset;
  channel.ZeroBin = row.Offset_bin;
  channel.Sensitivity = row.ADCrange;
}
