/*
 * Tests EvaluateShot, which turns three raw 16-bit channels into scaled voltage, current and gate
 * traces. It averages over Oversampling samples, stamps times in milliseconds, sets overload flags
 * and computes window means around a characteristic index. Record builds the input with every
 * sample at raw zero and a unit scale, so expected values can be written in raw counts.
 * literalEvaluation restates the computation point by point in long double and is the reference
 * for the randomised comparison at the end.
 */
#include "instruments/shot_record.h"
#include "instruments/waveform_evaluation.h"

#include <QtGlobal>

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A record of three channels, all at raw zero (32768) unless a test writes samples.
struct Record {
  // raw[0], raw[1] and raw[2] feed voltage, current and gate, in the order literalEvaluation maps
  // them.
  std::vector<quint16> raw[3];
  EvaluationInput in;

  Record(qint32 length, qint32 preSamples, quint32 rate, qint32 w) {
    for (auto& channel : raw) {
      channel.assign(length, 32768);
    }
    in.RecordLength = length;
    in.PreSamples = preSamples;
    in.Samplerate_Hz = rate;
    in.Oversampling = w;
    for (auto& channel : in.channels) {
      // A count is scaled by FullScale * 2 / 65535, so 65535 / 2 gives exactly 1.
      channel.FullScale = 65535.0 / 2;  // one raw count = one unit
    }
  }

  bool evaluate(TSchuss& shot) {
    // The pointers are taken at each call, after the test has written its samples.
    in.raw = {raw[0].data(), raw[1].data(), raw[2].data()};
    return EvaluateShot(in, shot);
  }
};

void expectConsistent(const TSchuss& shot) {
  EXPECT_EQ(shot.SpannungWerte.size(), shot.Anzahl);
  EXPECT_EQ(shot.StromWerte.size(), shot.Anzahl);
  EXPECT_EQ(shot.GateWerte.size(), shot.Anzahl);
  EXPECT_EQ(shot.ZeitWerte.size(), shot.Anzahl);
  EXPECT_EQ(shot.FarbWerte.size(), shot.Anzahl);
}

TEST(EvaluateShot, EveryPointIsASampleWithoutAveraging) {
  Record r(1000, 100, 1000000, 1);
  r.raw[0][5] = 65535;
  r.raw[1][6] = 0;
  r.in.channels[ChannelVoltage].FullScale = 20.0;
  r.in.channels[ChannelCurrent].FullScale = 400.0;
  TSchuss shot;
  r.evaluate(shot);
  ASSERT_EQ(shot.Anzahl, 1000);
  expectConsistent(shot);
  EXPECT_EQ(shot.SpannungWerte[0], 0.0);
  // 65535 lies 32767 counts above zero, just under full scale; 0 lies 32768 below, just beyond it.
  EXPECT_DOUBLE_EQ(shot.SpannungWerte[5], 20.0 * 32767 * 2 / 65535);
  EXPECT_LT(shot.SpannungWerte[5], 20.0);
  EXPECT_DOUBLE_EQ(shot.StromWerte[6], -400.0 * 32768 * 2 / 65535);
  // At 1 MHz a sample lasts 0.001 ms; point 0 lies 100 pre-trigger samples before the trigger, and
  // Endzeit is the last point's time, (999 - 100) * 0.001.
  EXPECT_DOUBLE_EQ(shot.ZeitWerte[0], -100 * 0.001);
  EXPECT_DOUBLE_EQ(shot.ZeitWerte[250], 150 * 0.001);
  EXPECT_DOUBLE_EQ(shot.Endzeit, 899 * 0.001);
}

TEST(EvaluateShot, MovingAverageOfARampIsStampedWithItsNewestSample) {
  Record r(400, 10, 1000000, 4);
  for (qint32 i = 0; i < 400; ++i) {
    r.raw[0][i] = static_cast<quint16>(32768 + 4 * i);
  }
  TSchuss shot;
  r.evaluate(shot);
  // 400 samples averaged over 4 give 397 points. Point k averages samples k to k+3, that is 4 * (k
  // + 1.5) = 4k + 6 counts, and takes the time of sample k + 3.
  ASSERT_EQ(shot.Anzahl, 397);
  expectConsistent(shot);
  for (qint32 k : {0, 1, 100, 396}) {
    EXPECT_EQ(shot.SpannungWerte[k], 4.0 * k + 6) << k;
    EXPECT_DOUBLE_EQ(shot.ZeitWerte[k], (k + 3 - 10) * 0.001) << k;
  }
}

TEST(EvaluateShot, ZeroCorrectionIsAddedBeforeScalingAndOffsetAfter) {
  Record r(50, 0, 1000000, 3);
  for (auto& s : r.raw[1]) {
    s = 40000;
  }
  ChannelSettings& current = r.in.channels[ChannelCurrent];
  current.ZeroBin = -1000;  // raw zero at 33768
  current.FullScale = 65535.0;
  current.ValueOffset = 1.5;
  TSchuss shot;
  r.evaluate(shot);
  // FullScale 65535 doubles each count, and the offset of 1.5 is added after scaling; since the
  // samples are constant, the average over 3 changes nothing.
  EXPECT_DOUBLE_EQ(shot.StromWerte[10], (40000.0 - 33768.0) * 2 + 1.5);
}

struct OverflowCase {
  int channel;
  qint32 index;
  quint16 value;
  qint32 w;
  bool strom;
  bool spannung;
};

TEST(EvaluateShot, OverloadIsFlaggedAboveTheLimitFromTheFirstFullWindowOn) {
  // As the cases show, a raw sample of 65505 or more flags its channel and 65504 does not. Samples
  // before index W - 1 are not checked, so index 0 with W 2 and index 3 with W 5 stay clear. The
  // gate never sets a flag, and flags preset to true are cleared.
  const OverflowCase cases[] = {
      {ChannelCurrent, 10, 65505, 1, true, false},  {ChannelCurrent, 10, 65504, 1, false, false},
      {ChannelVoltage, 99, 65505, 1, false, true},  {ChannelCurrent, 0, 65535, 2, false, false},
      {ChannelCurrent, 1, 65535, 2, true, false},   {ChannelVoltage, 0, 65535, 1, false, true},
      {ChannelGate, 50, 65535, 1, false, false},    {ChannelVoltage, 3, 65535, 5, false, false},
      {ChannelVoltage, 600, 65535, 7, false, true},
  };
  for (const OverflowCase& c : cases) {
    Record r(1000, 0, 1000000, c.w);
    r.raw[c.channel][c.index] = c.value;
    TSchuss shot;
    shot.OverflowStrom = shot.OverflowSpannung = true;  // left over from an earlier shot
    r.evaluate(shot);
    EXPECT_EQ(shot.OverflowStrom, c.strom) << c.channel << " " << c.index << " " << c.value;
    EXPECT_EQ(shot.OverflowSpannung, c.spannung) << c.channel << " " << c.index << " " << c.value;
  }
}

TEST(EvaluateShot, CharacteristicIndexIsTheMeanIndexRoundedHalfToEven) {
  struct Case {
    double start, end;
    qint32 kIndex;
  };
  // 1 MHz, no pre-trigger samples: point k lies at k µs.
  const Case cases[] = {{0.0995, 0.1035, 102}, {0.0995, 0.1025, 101}, {0.0985, 0.1035, 101}};
  // The bounds are exclusive: 0.0995 to 0.1035 takes points 100 to 103, mean 101.5, which rounds
  // to the even 102. The other windows, 100 to 102 and 99 to 103, both average exactly 101.
  for (const Case& c : cases) {
    Record r(1000, 0, 1000000, 1);
    for (qint32 i = 0; i < 1000; ++i) {
      r.raw[1][i] = static_cast<quint16>(32768 + i);
      r.raw[0][i] = static_cast<quint16>(32768 + 2 * i);
      r.raw[2][i] = static_cast<quint16>(32768 - i);
    }
    r.in.WindowStart = c.start;
    r.in.WindowEnd = c.end;
    TSchuss shot;
    EXPECT_TRUE(r.evaluate(shot));
    EXPECT_EQ(shot.KIndex, c.kIndex);
    // The ramps are linear, so the window means lie at the mean index.
    const double mean = (std::ceil(c.start * 1000) + std::floor(c.end * 1000)) / 2;
    EXPECT_DOUBLE_EQ(shot.KStrom, mean);
    EXPECT_DOUBLE_EQ(shot.KSpannung, 2 * mean);
    EXPECT_DOUBLE_EQ(shot.KGate, -mean);
  }
}

TEST(EvaluateShot, WindowTenMicrosecondsBeforeThePulseEndAtFiftyMegahertz) {
  Record r(27500, 2500, 50000000, 1);
  // At 50 MHz a sample lasts 0.02 µs; with 2500 pre-trigger samples, the current pulse of 20000
  // counts covers 0 to 100 µs.
  for (qint32 i = 0; i < 27500; ++i) {
    r.raw[1][i] = (i >= 2500 && i < 7500) ? 52768 : 32768;
  }
  r.in.channels[ChannelCurrent].FullScale = 400.0;
  // A 10 µs window ending at 100 µs gives 0.09 to 0.1 ms.
  const MeasuringWindow window = MeasuringWindowFor(100, 10);
  EXPECT_DOUBLE_EQ(window.WindowStart, 0.09);
  EXPECT_DOUBLE_EQ(window.WindowEnd, 0.1);
  r.in.WindowStart = window.WindowStart;
  r.in.WindowEnd = window.WindowEnd;
  TSchuss shot;
  EXPECT_TRUE(r.evaluate(shot));
  // The points strictly inside 0.09 to 0.1 ms are samples 7001 to 7499, mean 7250.
  EXPECT_NEAR(shot.KIndex, 7250, 1);
  EXPECT_GT(shot.ZeitWerte[shot.KIndex], 0.09);
  EXPECT_LT(shot.ZeitWerte[shot.KIndex], 0.1);
  EXPECT_DOUBLE_EQ(shot.KStrom, 20000 * 400.0 * 2 / 65535);
}

TEST(EvaluateShot, WindowBeforeTheTriggerIsFoundInThePreTriggerSamples) {
  Record r(3000, 1000, 50000000, 1);
  r.raw[2].assign(3000, 40000);
  const MeasuringWindow window = MeasuringWindowFor(5, 10);  // -5 µs ... +5 µs
  r.in.WindowStart = window.WindowStart;
  r.in.WindowEnd = window.WindowEnd;
  TSchuss shot;
  EXPECT_TRUE(r.evaluate(shot));
  // Sample 1000 is the trigger, which is the middle of a window symmetric around it.
  EXPECT_NEAR(shot.KIndex, 1000, 1);
  // The gate stays at 40000 - 32768 = 7232 counts throughout.
  EXPECT_DOUBLE_EQ(shot.KGate, 40000 - 32768);
}

TEST(EvaluateShot, WindowBeyondTheRecordGivesTheFirstPoint) {
  Record r(2000, 200, 1000000, 2);
  r.raw[0][0] = 33000;
  r.raw[0][1] = 33002;
  r.raw[1][1] = 65535;
  r.in.WindowStart = 5.0;
  r.in.WindowEnd = 5.01;
  TSchuss shot;
  shot.KIndex = 17;
  // The window lies past the last time of 1.799 ms, so the call fails but still fills the record.
  // KIndex falls back to 0, and the K values are point 0's: (33000 + 33002) / 2 - 32768 = 233.
  EXPECT_FALSE(r.evaluate(shot));
  expectConsistent(shot);
  EXPECT_EQ(shot.Anzahl, 1999);
  EXPECT_EQ(shot.KIndex, 0);
  EXPECT_EQ(shot.KSpannung, 233.0);
  EXPECT_EQ(shot.KStrom, shot.StromWerte[0]);
  EXPECT_EQ(shot.KGate, 0.0);
  EXPECT_DOUBLE_EQ(shot.Endzeit, 1.799);
  // Sample 1 of the current is at index W - 1 = 1, so it is checked and flags overload.
  EXPECT_TRUE(shot.OverflowStrom);
}

TEST(EvaluateShot, AverageLongerThanTheRecordLeavesAnEmptyConsistentRecord) {
  struct Case {
    qint32 length, w, anzahl;
    bool usable;
  };
  // Ten samples averaged over ten give one point. An average that is longer, zero or negative, or
  // an empty record, gives none and the result false.
  const Case cases[] = {{10, 10, 1, true},
                        {10, 11, 0, false},
                        {10, 0, 0, false},
                        {10, -3, 0, false},
                        {0, 1, 0, false}};
  for (const Case& c : cases) {
    // The vectors get at least one sample so their pointers are usable; RecordLength is then set
    // to the case's value.
    Record r(std::max(c.length, 1), 0, 1000000, c.w);
    r.in.RecordLength = c.length;
    r.in.WindowStart = -1.0;
    r.in.WindowEnd = 1.0;
    TSchuss shot;
    // Stale values from an earlier shot must be replaced: every array follows Anzahl, and KStrom
    // returns to 0 when the record is unusable.
    shot.Anzahl = 5;
    shot.SpannungWerte.resize(5);
    shot.KStrom = 3.0;
    EXPECT_EQ(r.evaluate(shot), c.usable) << c.length << " " << c.w;
    EXPECT_EQ(shot.Anzahl, c.anzahl);
    expectConsistent(shot);
    if (!c.usable) {
      EXPECT_EQ(shot.KStrom, 0.0);
    }
  }
}

// The evaluation written out literally, one point at a time, with extended-precision sums.
TSchuss literalEvaluation(const EvaluationInput& in) {
  TSchuss shot;
  const qint32 w = in.Oversampling;
  // Each window of w samples yields one point, so a record of length L gives L - w + 1 points.
  shot.Anzahl = in.RecordLength - w + 1;
  for (QList<double>* a :
       {&shot.SpannungWerte, &shot.StromWerte, &shot.GateWerte, &shot.ZeitWerte}) {
    a->resize(shot.Anzahl);
  }
  const double dt = 1000.0 / in.Samplerate_Hz;
  long double sum[3] = {0, 0, 0};
  long double window[3] = {0, 0, 0};
  long double indexSum = 0;
  qint32 n = 0;
  qint32 c = 0;
  qint32 k = 0;
  for (qint32 j = 0; j < in.RecordLength; ++j) {
    for (int ch = 0; ch < 3; ++ch) {
      // Each sample is zero-corrected before it is summed; the sum then holds the last c corrected
      // samples.
      sum[ch] += in.raw[ch][j] + (in.channels[ch].ZeroBin - 32768);
    }
    if (c < w) {
      ++c;
    }
    // Once c reaches w, every sample completes a window: the mean is scaled, the offset is added,
    // and the oldest sample j - w + 1 leaves the sum.
    if (c == w) {
      double v[3];
      for (int ch = 0; ch < 3; ++ch) {
        v[ch] = static_cast<double>(sum[ch] / w * (in.channels[ch].FullScale * 2 / 65535) +
                                    in.channels[ch].ValueOffset);
        sum[ch] -= in.raw[ch][j - w + 1] + (in.channels[ch].ZeroBin - 32768);
      }
      shot.SpannungWerte[k] = v[0];
      shot.StromWerte[k] = v[1];
      shot.GateWerte[k] = v[2];
      // The point is stamped with the time of its newest sample.
      shot.ZeitWerte[k] = (j - in.PreSamples) * dt;
      // Both window bounds are exclusive.
      if (in.WindowStart < shot.ZeitWerte[k] && shot.ZeitWerte[k] < in.WindowEnd) {
        ++n;
        window[0] += v[0];
        window[1] += v[1];
        window[2] += v[2];
        indexSum += k;
      }
      ++k;
    }
  }
  shot.KSpannung = static_cast<double>(window[0] / n);
  shot.KStrom = static_cast<double>(window[1] / n);
  shot.KGate = static_cast<double>(window[2] / n);
  // Under the default rounding mode, nearbyint rounds a half to the even neighbour.
  shot.KIndex = static_cast<qint32>(std::nearbyint(static_cast<double>(indexSum / n)));
  return shot;
}

TEST(EvaluateShot, AgreesWithTheLiteralEvaluationOnNoisyRecords) {
  // A fixed seed makes every run draw the same samples.
  std::mt19937 random(480);
  std::uniform_int_distribution<int> sample(0, 65535);
  // W = 1 and small averages, one across a block boundary, one past the 32-bit sum range.
  for (qint32 w : {1, 2, 7, 513, 40000}) {
    // At 50 MHz with 5000 pre-trigger samples, the window 0.9 to 0.91 ms holds the points stamped
    // with samples 50001 to 50499, well inside the record.
    Record r(90001, 5000, 50000000, w);
    for (auto& channel : r.raw) {
      for (auto& s : channel) {
        s = static_cast<quint16>(sample(random));
      }
    }
    r.in.channels[ChannelVoltage] = {1, 1, 8.0, 20.0, 120, 0.25};
    r.in.channels[ChannelCurrent] = {1, 1, 8.0, 800.0, -75, -1.0};
    r.in.channels[ChannelGate] = {1, 1, 8.0, 20.0, 0, 0.0};
    r.in.WindowStart = 0.9;
    r.in.WindowEnd = 0.91;
    TSchuss shot;
    ASSERT_TRUE(r.evaluate(shot));
    const TSchuss expected = literalEvaluation(r.in);
    ASSERT_EQ(shot.Anzahl, expected.Anzahl);
    for (qint32 k = 0; k < shot.Anzahl; ++k) {
      ASSERT_NEAR(shot.SpannungWerte[k], expected.SpannungWerte[k], 1e-12) << w << " " << k;
      ASSERT_NEAR(shot.StromWerte[k], expected.StromWerte[k], 1e-10) << w << " " << k;
      ASSERT_NEAR(shot.GateWerte[k], expected.GateWerte[k], 1e-12) << w << " " << k;
      // Times are compared exactly, not within a tolerance.
      ASSERT_EQ(shot.ZeitWerte[k], expected.ZeitWerte[k]) << w << " " << k;
    }
    EXPECT_EQ(shot.KIndex, expected.KIndex) << w;
    EXPECT_NEAR(shot.KStrom, expected.KStrom, 1e-10) << w;
    EXPECT_NEAR(shot.KSpannung, expected.KSpannung, 1e-12) << w;
    EXPECT_NEAR(shot.KGate, expected.KGate, 1e-12) << w;
    // Endzeit equals the time of the last point.
    EXPECT_EQ(shot.Endzeit, expected.ZeitWerte.back()) << w;
  }
}

}  // namespace
