// Rows of parameter values for a prepared statement: integers, UTF-8 texts (handed to the
// driver as UTF-8 or UTF-16, as it needs them), date-times and NULL, sent as one parameter array
// where the driver takes arrays and row by row where it does not.
#pragma once

#include "reports/odbc/Odbc.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TDateTimeFields;

enum class TOdbcParameterType : std::uint8_t { Integer, Text, DateTime };

struct TOdbcParameterColumn {
    TOdbcParameterType Type;
    // The most characters a text holds; longer texts are cut.
    std::size_t Width = 0;
};

// What running the rows gave: how many of them failed and why the first one did.
struct TOdbcBatchOutcome {
    std::size_t FailedRows = 0;
    std::string FirstReason;
};

class TOdbcParameterRows {
public:
    TOdbcParameterRows(std::vector<TOdbcParameterColumn> columns, std::size_t capacity,
                       bool wideText);

    std::size_t Size() const { return Rows; }
    bool Full() const { return Rows == Capacity; }
    // A new row, every value NULL; only when not full.
    void AddRow();
    // The values of the last row; a value not set stays NULL.
    void SetInteger(std::size_t column, std::int64_t value);
    void SetText(std::size_t column, std::string_view utf8);
    void SetDateTime(std::size_t column, const TDateTimeFields& value);

    // Runs the prepared statement for every row, as one array when asked, and empties the rows.
    TOdbcBatchOutcome Execute(TOdbcStatement& statement, bool asArray);

private:
    struct TBuffer {
        TOdbcParameterColumn Column;
        std::size_t ElementSize = 0;
        std::vector<unsigned char> Values;
        std::vector<std::int64_t> Lengths;
    };
    // Binds every column from that row on.
    TOdbcError Bind(TOdbcStatement& statement, std::size_t row);
    unsigned char* Element(std::size_t column);

    std::vector<TBuffer> Buffers;
    std::size_t Capacity;
    bool Wide;
    std::size_t Rows = 0;
};

// Sets up the statement for arrays of that many rows; false when the driver takes one row at a
// time only.
bool UseParameterArrays(TOdbcStatement& statement, std::size_t rows);

} // namespace quillery
