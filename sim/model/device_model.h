#pragma once

namespace kt480sim {

enum class DeviceKind { Igbt, Mosfet };

// Parameters of the device under test and of its fixture in the head. One set serves both kinds;
// the knee and the channel factor only matter for the IGBT.
struct DeviceParameters {
  DeviceKind kind = DeviceKind::Igbt;
  double thresholdV = 5.5;
  // Saturation current = gain x (gate voltage - threshold)^2.
  double gainAPerV2 = 20.0;
  // IGBT: collector junction voltage once the current has built up over kneeCurrentA.
  double kneeV = 0.7;
  double kneeCurrentA = 5.0;
  // Series resistance of the conducting device (IGBT drift zone, MOSFET package and drift).
  double onResistanceOhm = 0.0015;
  // IGBT: share of the MOS channel voltage that appears at the collector.
  double channelFactor = 0.3;
  // Rise of the saturated current with voltage, per volt.
  double outputConductancePerV = 0.003;
  // The head's current source cannot drive the device voltage beyond this.
  double complianceV = 24.0;
  // Junction heating during a pulse: dT = k x power x sqrt(time since the pulse start).
  double thermalKPerWSqrtS = 0.3;
  double resistanceTempcoPerK = 0.005;
  double kneeTempcoVPerK = -0.001;
  // Input capacitance that the head's gate current charges.
  double gateCapacitanceNf = 100.0;
  // Inductance of the voltage sense loop: spikes of L x dI/dt at the current edges.
  double leadInductanceNh = 5.0;
};

DeviceParameters DefaultDeviceParameters(DeviceKind kind);

// Where the device settles when the head forces a load current through it.
struct OperatingPoint {
  double currentA = 0.0;  // less than forced once the head's voltage limit is reached
  double voltageV = 0.0;
  bool compliance = false;  // the device desaturated and the voltage ran to the head's limit
};

class DeviceModel {
 public:
  explicit DeviceModel(const DeviceParameters& parameters);

  const DeviceParameters& parameters() const { return params_; }
  double saturationCurrent(double gateV) const;
  // Operating point for the forced current at the gate voltage and a junction heated by
  // heatingK above the start of the pulse.
  OperatingPoint operatingPoint(double forcedA, double gateV, double heatingK) const;

 private:
  // Device voltage while the current flows; may exceed the head's limit.
  double conductingVoltage(double currentA, double gateV, double heatingK) const;

  DeviceParameters params_;
};

}  // namespace kt480sim
