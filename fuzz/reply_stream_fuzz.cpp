// The head's replies as the serial port delivers them: in pieces of any size. The link must
// react to a stream the same way whatever pieces it arrives in.
#include "fuzz_input.h"
#include "fuzz_program_folder.h"
#include "instruments/fake_link_owner.h"
#include "instruments/tracer_link.h"

namespace {

struct Reaction {
  QStringList events;
  bool replyReceived = false;
  QString rest;
};

Reaction feed(const QString& stream, const QList<qsizetype>& cuts, int mode, int range) {
  FakeLinkOwner owner;
  owner.mode = mode;
  owner.range = range;
  TracerLink link(owner);
  owner.link = &link;
  link.setErrorReporter([&owner](const QString& text) { owner.events << "error " + text; });
  qsizetype from = 0;
  for (const qsizetype cut : cuts) {
    link.ReceivePiece(stream.mid(from, cut - from));
    from = cut;
  }
  link.ReceivePiece(stream.mid(from));
  return {owner.events, link.FReplyReceived, link.FRxBuffer};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureCoreApplication();
  FuzzInput in(data, size);
  const int mode = in.byte() % 3;
  const int range = in.byte() % 4;
  const int cutCount = in.byte() % 16;
  QList<quint8> cutBytes;
  for (int i = 0; i < cutCount; ++i) {
    cutBytes << in.byte();
  }
  // Below the length at which the link drops an endless reply, so pieces cannot matter.
  const QString stream = in.text(4000);
  QList<qsizetype> cuts;
  qsizetype at = 0;
  for (const quint8 step : cutBytes) {
    at = std::min<qsizetype>(stream.size(), at + step % 32);
    cuts << at;
  }

  const Reaction whole = feed(stream, {}, mode, range);
  const Reaction pieces = feed(stream, cuts, mode, range);
  FUZZ_CHECK(whole.events == pieces.events);
  FUZZ_CHECK(whole.replyReceived == pieces.replyReceived);
  FUZZ_CHECK(whole.rest == pieces.rest);
  // Only an incomplete reply stays behind.
  FUZZ_CHECK(!whole.rest.contains(QLatin1Char('#')));
  return 0;
}
