/*
 * Starts from the struct defaults and changes only each channel's full scale.
 */
#include "instruments/acquisition_settings.h"

ChannelTable DefaultChannelSettings() {
  ChannelTable table;
  table[ChannelVoltage].FullScale = 8000.0;
  table[ChannelCurrent].FullScale = 200.0;
  table[ChannelGate].FullScale = 20.0;
  return table;
}
