// Arbitrary bytes as a stored enciphered text, a name part from the server and an amount: no
// crash, the repaired UTF-8 is stable, a mapped name is always a valid record name, and every
// text survives enciphering.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/int32.h"
#include "core/record_store.h"
#include "core/text_cipher.h"
#include "core/util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string clean = game::TextCipher::sanitizeUtf8(input);
  if (game::TextCipher::sanitizeUtf8(clean) != clean) std::abort();

  const std::string deciphered = game::TextCipher::decipherText(input, "Qz");
  if (game::TextCipher::sanitizeUtf8(deciphered) != deciphered) std::abort();
  if (game::TextCipher::decipherText(game::TextCipher::encipherText(clean, "Qz"), "Qz") != clean) {
    std::abort();
  }

  if (!game::RecordStore::isValidName(game::RecordStore::safeName("x2", input))) std::abort();
  (void)game::RecordStore::fromHex(input);

  if (size >= 8) {
    int64_t amount = 0;
    std::memcpy(&amount, data, sizeof amount);
    (void)game::Format::formatGrouped(amount);
    (void)game::Format::formatMoneyShort(amount);
    (void)game::Format::formatAbbreviated(amount);
    (void)game::Format::formatClock(amount);
    (void)game::Format::formatMinutes(amount);
    (void)game::Format::formatDateHour(amount % 4000000000000LL);
    (void)game::Format::formatTimeOfDay(amount);
    // A start as far before the epoch as now is after it (INT64_MIN has no negation).
    const int64_t mirrored = game::int32::subSaturated64(0, amount);
    (void)game::Format::formatCountdownAt(amount, mirrored, amount, false, false);
    (void)game::Format::formatCountdownAt(0, amount, amount, false, true);
    (void)game::Util::formatMillions(amount);
    (void)game::Util::formatThousands(amount);
    (void)game::Util::angleOf(static_cast<int32_t>(amount), static_cast<int32_t>(amount >> 32));
    (void)game::Util::sqrtInt(static_cast<int32_t>(amount));
  }
  return 0;
}
