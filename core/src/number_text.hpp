// Decimal text of reals: the shortest digits that read back to the same value, in the two forms
// the system prints (plain positional text for messages and keys, and the JSON number form).
#pragma once

#include <string>

namespace tolvane {

/// Appends `v` as the shortest digits that read back to `v`, always in positional notation:
/// 2.5, -3, 0.0000001, 1000000000000000000000, -0. Non-finite values give inf, -inf or NaN.
void append_plain(std::string& out, double v);

/// `append_plain` into a new string.
std::string plain_text(double v);

/// Appends `v` as a JSON real: positional for magnitudes in [1e-5, 1e16) with a trailing ".0" when
/// integral (120.0, -0.0, 0.00012), otherwise one digit, optional fraction, "e", sign and exponent
/// (1e+30, 1.5e-7, 1e+16). Non-finite values are written as null.
void append_json_real(std::string& out, double v);

/// Writes the JSON real form of `v` at `p` (at most 32 bytes) and returns the end.
char* write_json_real(char* p, double v);

}  // namespace tolvane
