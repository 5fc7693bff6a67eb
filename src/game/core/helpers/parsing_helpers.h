#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/maths.h"
#include "game/core/helpers/min_max_float.h"

namespace engine {
class SheetPage;
}  // namespace engine

/// Reading and writing the numbers of sheets and configuration. Nothing here depends on the device's locale.
namespace torvane::Helpers {

/// 0 when the text is no integer.
int StringToInt(std::string_view value);
/// Allows white space, an exponent and thousands separators; 0 when the text is no number.
float StringToFloat(std::string_view value);
/// The same, empty when the text is no number: for a reader that tells the content check of it.
std::optional<float> TryStringToFloat(std::string_view value);
inline float StringToFloatOrDefault(std::string_view value) { return StringToFloat(value); }
/// The strict form: only a sign, digits and a point; empty when the text holds anything else.
std::optional<float> TryStringToPlainFloat(std::string_view value);
/// A cell of a sheet in the strict form. One that is no number reads 0, and is logged as "can't parse: " and the cell,
/// followed by its file, line and heading, which the content check lists.
float CellToFloatOrLog(const engine::SheetPage& page, int row, int column);
/// "min, max" in either order; one number is both.
MinMaxFloat StringToMinMaxFloat(std::string_view text);
bool StringToBool(std::string_view value);
/// The minimum date for an empty text; throws `FormatError` for one that is no date.
DateTime StringToDate(std::string_view date);
/// Reads "(1,2,3);(4,5,6)". Throws `FormatError` for a coordinate that is no number.
std::vector<Vector3> GetVectors3FromStr(std::string_view vectors);

/// One cell of a sheet, counted from 1.
const std::string& ReadGoogleDocValue(std::string_view docName, int row, int column, int sheetId);
/// The values of a cell, which are separated by line breaks or spaces.
std::vector<std::string> OneCellMultipleValuesToArray(std::string_view value);
std::string OneCellMultipleValuesNewLineToWhiteSpaces(std::string_view value);

/// The English name of the region of a numeric culture id; empty for 0 or no number. Throws for an unknown id.
std::string GetCountryFromISO(std::string_view cultureId);

std::string FloatToString(float value, std::string_view format = {});
/// Rounded up.
std::string FloatToIntToString(float value);
/// At most two decimals.
std::string ToStringWithDotFormat(float value);

}  // namespace torvane::Helpers
