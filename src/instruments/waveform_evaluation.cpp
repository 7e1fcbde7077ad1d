#include "instruments/waveform_evaluation.h"

#include "instruments/shot_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

// The loops are shaped so that the compiler can vectorise them: the moving sums are exact
// integers written to a small block buffer (the only strictly sequential pass), and the
// conversion to physical values runs over that block afterwards with no dependency between
// points. Integer sums up to 2^53 convert to double exactly, so the zero correction of a whole
// window can be added after the conversion without any loss.

namespace {

// Points per block of the moving average: the block buffers and the block of the result arrays
// stay in the first-level cache.
constexpr qint32 kBlock = 512;

// Up to this W the sum of W raw samples fits a 32-bit integer, which converts to double in
// vector registers; longer averages keep 64-bit sums.
constexpr qint64 kInt32SumWindow = std::numeric_limits<qint32>::max() / 65535;

struct ChannelScale {
  double factor;   // FullScale * 2 / 65535
  double zeroSum;  // W * (ZeroBin - 32768): the zero correction of a whole window, exact
  double offset;   // ValueOffset
};

// value = (raw sum + W * zero) / W * factor + offset. The division by W is folded into the
// factor (factor / W, one multiplication per point instead of a division); the values agree
// with dividing first to within a unit or two in the last place.
template <typename Sum>
void scalePoints(const Sum* __restrict sums, qint32 count, double factor, double zeroSum,
                 double offset, double* __restrict out) {
  for (qint32 i = 0; i < count; ++i) {
    out[i] = (static_cast<double>(sums[i]) + zeroSum) * factor + offset;
  }
}

void scaleChannel(const auto* sums, qint32 count, qint32 w, const ChannelScale& scale,
                  double* out) {
  scalePoints(sums, count, scale.factor / w, scale.zeroSum, scale.offset, out);
}

// ZeitWerte[k] = (k + W - 1 - PreSamples) * dt with lag = W - 1 - PreSamples: the time of the
// newest sample of the point's window.
void stampTimes(qint32 count, double lag, double dt, double* __restrict out) {
  for (qint32 k = 0; k < count; ++k) {
    out[k] = (static_cast<double>(k) + lag) * dt;
  }
}

bool exceedsLimit(const quint16* __restrict raw, qint32 from, qint32 to, quint16 limit) {
  quint16 highest = 0;
  for (qint32 j = from; j < to; ++j) {
    highest = std::max(highest, raw[j]);
  }
  return highest > limit;
}

// Moving sums of exactly W raw samples, block by block; point k covers samples k ... k + W - 1.
template <typename Sum>
void averagePoints(const EvaluationInput& in, const std::array<ChannelScale, kScopeChannels>& scale,
                   qint32 count, TSchuss& shot) {
  const qint32 w = in.Oversampling;
  const quint16* __restrict r0 = in.raw[0];
  const quint16* __restrict r1 = in.raw[1];
  const quint16* __restrict r2 = in.raw[2];
  Sum s0 = 0;
  Sum s1 = 0;
  Sum s2 = 0;
  for (qint32 j = 0; j < w - 1; ++j) {
    s0 += r0[j];
    s1 += r1[j];
    s2 += r2[j];
  }
  Sum b0[kBlock];
  Sum b1[kBlock];
  Sum b2[kBlock];
  double* const out[kScopeChannels] = {shot.SpannungWerte.data(), shot.StromWerte.data(),
                                       shot.GateWerte.data()};
  for (qint32 first = 0; first < count; first += kBlock) {
    const qint32 n = std::min(kBlock, count - first);
    const quint16* __restrict in0 = r0 + first;
    const quint16* __restrict in1 = r1 + first;
    const quint16* __restrict in2 = r2 + first;
    for (qint32 i = 0; i < n; ++i) {
      s0 += in0[i + w - 1];
      s1 += in1[i + w - 1];
      s2 += in2[i + w - 1];
      b0[i] = s0;
      b1[i] = s1;
      b2[i] = s2;
      s0 -= in0[i];
      s1 -= in1[i];
      s2 -= in2[i];
    }
    scaleChannel(b0, n, w, scale[0], out[0] + first);
    scaleChannel(b1, n, w, scale[1], out[1] + first);
    scaleChannel(b2, n, w, scale[2], out[2] + first);
  }
}

void clearRecord(TSchuss& shot) {
  shot.Anzahl = 0;
  shot.OverflowStrom = false;
  shot.OverflowSpannung = false;
  shot.KIndex = 0;
  shot.KStrom = 0.0;
  shot.KSpannung = 0.0;
  shot.KGate = 0.0;
  shot.Endzeit = 0.0;
  shot.SpannungWerte.clear();
  shot.StromWerte.clear();
  shot.GateWerte.clear();
  shot.ZeitWerte.clear();
  shot.FarbWerte.clear();
}

bool sizeRecord(TSchuss& shot, qint32 count) {
  try {
    shot.SpannungWerte.resize(count);
    shot.StromWerte.resize(count);
    shot.GateWerte.resize(count);
    shot.ZeitWerte.resize(count);
    shot.FarbWerte.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  shot.Anzahl = count;
  return true;
}

// The points k with WindowStart < ZeitWerte[k] < WindowEnd as [first, last). Point times never
// decrease with k while dt is a positive finite number, so the points form one run that two
// binary searches find; otherwise every point is tested.
struct PointRun {
  qint32 first = 0;
  qint32 last = 0;
};

PointRun pointsInWindow(const QList<double>& times, double dt, double start, double end) {
  const double* begin = times.constData();
  const double* stop = begin + times.size();
  if (std::isfinite(dt) && dt > 0.0) {
    const double* from = std::partition_point(begin, stop, [&](double t) { return !(start < t); });
    const double* to = std::partition_point(from, stop, [&](double t) { return t < end; });
    return {static_cast<qint32>(from - begin), static_cast<qint32>(to - begin)};
  }
  PointRun run;
  bool found = false;
  for (const double* t = begin; t != stop; ++t) {
    if (start < *t && *t < end) {
      const auto k = static_cast<qint32>(t - begin);
      run.first = found ? run.first : k;
      run.last = k + 1;
      found = true;
    }
  }
  return run;
}

// Mean of the indexes first ... last - 1, rounded to the nearest integer, halves to even.
qint32 meanIndexHalfEven(qint32 first, qint32 last) {
  const qint64 n = last - first;
  const qint64 sum = n * first + n * (n - 1) / 2;
  qint64 quotient = sum / n;
  const qint64 twiceRest = 2 * (sum % n);
  if (twiceRest > n || (twiceRest == n && quotient % 2 != 0)) {
    ++quotient;
  }
  return static_cast<qint32>(quotient);
}

}  // namespace

bool EvaluateShot(const EvaluationInput& in, TSchuss& shot) {
  const qint32 w = in.Oversampling;
  if (w < 1 || in.RecordLength < w) {
    clearRecord(shot);
    return false;
  }
  const qint32 count = in.RecordLength - w + 1;
  if (!sizeRecord(shot, count)) {
    clearRecord(shot);
    return false;
  }
  shot.OverflowStrom = false;
  shot.OverflowSpannung = false;
  shot.KIndex = 0;

  std::array<ChannelScale, kScopeChannels> scale{};
  for (int c = 0; c < kScopeChannels; ++c) {
    const ChannelSettings& ch = in.channels[c];
    const double zero = static_cast<double>(ch.ZeroBin) - 32768.0;
    scale[c] = {ch.FullScale * 2 / 65535, static_cast<double>(w) * zero, ch.ValueOffset};
  }
  if (w == 1) {
    scaleChannel(in.raw[0], count, 1, scale[0], shot.SpannungWerte.data());
    scaleChannel(in.raw[1], count, 1, scale[1], shot.StromWerte.data());
    scaleChannel(in.raw[2], count, 1, scale[2], shot.GateWerte.data());
  } else if (w <= kInt32SumWindow) {
    averagePoints<qint32>(in, scale, count, shot);
  } else {
    averagePoints<qint64>(in, scale, count, shot);
  }

  const double dt = 1000.0 / in.Samplerate_Hz;
  const double lag = static_cast<double>(w - 1) - static_cast<double>(in.PreSamples);
  stampTimes(count, lag, dt, shot.ZeitWerte.data());
  shot.Endzeit = shot.ZeitWerte[count - 1];
  shot.OverflowStrom = exceedsLimit(in.raw[1], w - 1, in.RecordLength, in.overflowLimit);
  shot.OverflowSpannung = exceedsLimit(in.raw[0], w - 1, in.RecordLength, in.overflowLimit);

  const PointRun run = pointsInWindow(shot.ZeitWerte, dt, in.WindowStart, in.WindowEnd);
  if (run.last <= run.first) {
    shot.KStrom = shot.StromWerte[0];
    shot.KSpannung = shot.SpannungWerte[0];
    shot.KGate = shot.GateWerte[0];
    return false;
  }
  // The window sums run in extended precision, point by point in index order.
  long double sumStrom = 0.0L;
  long double sumSpannung = 0.0L;
  long double sumGate = 0.0L;
  for (qint32 k = run.first; k < run.last; ++k) {
    sumStrom += shot.StromWerte[k];
    sumSpannung += shot.SpannungWerte[k];
    sumGate += shot.GateWerte[k];
  }
  const long double n = run.last - run.first;
  shot.KIndex = meanIndexHalfEven(run.first, run.last);
  shot.KStrom = static_cast<double>(sumStrom / n);
  shot.KSpannung = static_cast<double>(sumSpannung / n);
  shot.KGate = static_cast<double>(sumGate / n);
  return true;
}

MeasuringWindow MeasuringWindowFor(qint32 pulseDurationUs, qint32 messpunktOffsetUs) {
  const double start = static_cast<double>(pulseDurationUs) - messpunktOffsetUs;
  return {start / 1000, (start + 10) / 1000};
}
