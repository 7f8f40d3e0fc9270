/*
 * Keeps parameter values column by column in raw byte buffers that the driver reads directly, then
 * runs a prepared statement over them. A caller adds a row, sets its values, repeats until Full,
 * and calls Execute, which binds the buffers and empties the rows. Beside each value stands its
 * length in bytes or SQL_NULL_DATA. The statement has to be prepared beforehand, and
 * UseParameterArrays tells whether Execute may be asked for an array. Binding stores pointers into
 * Buffers, so this object must still exist whenever the statement executes with them.
 */
#include "reports/odbc/OdbcParameters.h"

#include "util/DateTimeText.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace quillery {

namespace {

// Bind passes the std::int64_t lengths to the driver as SQLLEN pointers; with different sizes the
// driver would step through them wrongly, so the build stops instead.
static_assert(sizeof(SQLLEN) == sizeof(std::int64_t), "length indicators are 64 bits wide");

bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// The code points of UTF-8 text; a byte that starts no valid sequence is U+FFFD.
template <class TSink> void ForEachCodePoint(std::string_view text, TSink sink) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the sequence length: 0xC3 >> 5 is 6, so two bytes.
        // Zero marks a stray continuation byte or an impossible lead.
        std::size_t length = lead < 0x80       ? 1
                             : lead >> 5 == 6  ? 2
                             : lead >> 4 == 14 ? 3
                             : lead >> 3 == 30 ? 4
                                               : 0;
        // Drops the length bits, leaving the payload. For C3 A9 that is 3, and the loop below
        // makes 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // The length is checked against the end of the text first, so the loop never reads past
        // it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = next >> 6 == 2;
            code = code << 6 | (next & 0x3F);
        }
        // Skips one byte only, so that a good character after a broken lead survives: C3 41 gives
        // U+FFFD and then "A".
        if (!valid) {
            sink(U'\uFFFD');
            ++i;
            continue;
        }
        sink(code);
        i += length;
    }
}

std::size_t Utf8ToUtf16(std::string_view text, SQLWCHAR* out, std::size_t room) {
    std::size_t used = 0;
    ForEachCodePoint(text, [&](char32_t code) {
        // Beyond 0xFFFF a surrogate pair is needed, written whole or not at all. U+1F600 leaves
        // 0xF600, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000 && used + 2 <= room) {
            code -= 0x10000;
            out[used++] = static_cast<SQLWCHAR>(0xD800 + (code >> 10));
            out[used++] = static_cast<SQLWCHAR>(0xDC00 + (code & 0x3FF));
        } else if (code < 0x10000 && used + 1 <= room) {
            out[used++] = static_cast<SQLWCHAR>(code);
        }
    });
    return used;
}

} // namespace

// A capacity of zero is raised to one, so there is room for a row. The buffers get their full size
// here and are not resized later, so the addresses given to the driver stay put.
TOdbcParameterRows::TOdbcParameterRows(std::vector<TOdbcParameterColumn> columns,
                                       std::size_t capacity, bool wideText)
    : Capacity(capacity == 0 ? 1 : capacity), Wide(wideText) {
    for (const TOdbcParameterColumn& column : columns) {
        TBuffer buffer{column, 0, {}, {}};
        switch (column.Type) {
        case TOdbcParameterType::Integer:
            buffer.ElementSize = sizeof(SQLBIGINT);
            break;
        case TOdbcParameterType::DateTime:
            buffer.ElementSize = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        // With Width 10 this comes to 21 UTF-16 units or 41 bytes.
        case TOdbcParameterType::Text:
            // A character is up to four UTF-8 bytes or two UTF-16 units; room for a terminator.
            buffer.ElementSize =
                Wide ? (column.Width * 2 + 1) * sizeof(SQLWCHAR) : column.Width * 4 + 1;
            break;
        }
        buffer.Values.resize(buffer.ElementSize * Capacity);
        buffer.Lengths.resize(Capacity, SQL_NULL_DATA);
        Buffers.push_back(std::move(buffer));
    }
}

void TOdbcParameterRows::AddRow() {
    // The slot may still hold a length from an earlier batch, as Execute resets only the row
    // count.
    for (TBuffer& buffer : Buffers)
        buffer.Lengths[Rows] = SQL_NULL_DATA;
    ++Rows;
}

// Points at the last row, so AddRow must have been called first. An unknown column throws from
// at(), and the setters rely on that check before they index Buffers directly.
unsigned char* TOdbcParameterRows::Element(std::size_t column) {
    TBuffer& buffer = Buffers.at(column);
    return buffer.Values.data() + (Rows - 1) * buffer.ElementSize;
}

void TOdbcParameterRows::SetInteger(std::size_t column, std::int64_t value) {
    // The column must be an Integer one, because the full eight bytes are copied whatever its
    // element size.
    const SQLBIGINT number = value;
    std::memcpy(Element(column), &number, sizeof number);
    Buffers[column].Lengths[Rows - 1] = sizeof number;
}

void TOdbcParameterRows::SetText(std::size_t column, std::string_view utf8) {
    TBuffer& buffer = Buffers.at(column);
    unsigned char* element = Element(column);
    if (Wide) {
        auto* out = reinterpret_cast<SQLWCHAR*>(element);
        // One unit is held back for the terminator. The length below counts bytes without it: with
        // two-byte units "abc" gives 6.
        const std::size_t units = Utf8ToUtf16(utf8, out, buffer.ElementSize / sizeof(SQLWCHAR) - 1);
        out[units] = 0;
        buffer.Lengths[Rows - 1] = static_cast<std::int64_t>(units * sizeof(SQLWCHAR));
    } else {
        // Cuts to the buffer less its terminator, so the copy stays inside this row's element.
        const std::size_t bytes = std::min(utf8.size(), buffer.ElementSize - 1);
        std::memcpy(element, utf8.data(), bytes);
        element[bytes] = 0;
        buffer.Lengths[Rows - 1] = static_cast<std::int64_t>(bytes);
    }
}

void TOdbcParameterRows::SetDateTime(std::size_t column, const TDateTimeFields& value) {
    // The empty braces zero the fraction field, which is not set below.
    SQL_TIMESTAMP_STRUCT stamp{};
    stamp.year = static_cast<SQLSMALLINT>(value.Year);
    stamp.month = static_cast<SQLUSMALLINT>(value.Month);
    stamp.day = static_cast<SQLUSMALLINT>(value.Day);
    stamp.hour = static_cast<SQLUSMALLINT>(value.Hour);
    stamp.minute = static_cast<SQLUSMALLINT>(value.Minute);
    stamp.second = static_cast<SQLUSMALLINT>(value.Second);
    // Whole seconds, as the records keep them and the script export writes them.
    std::memcpy(Element(column), &stamp, sizeof stamp);
    Buffers[column].Lengths[Rows - 1] = sizeof stamp;
}

// Parameters are numbered from 1 in column order, so the columns must follow the order of the
// markers in the prepared text.
TOdbcError TOdbcParameterRows::Bind(TOdbcStatement& statement, std::size_t row) {
    SQLUSMALLINT number = 0;
    for (TBuffer& buffer : Buffers) {
        ++number;
        SQLSMALLINT cType = SQL_C_SBIGINT;
        SQLSMALLINT sqlType = SQL_INTEGER;
        SQLULEN size = 0;
        switch (buffer.Column.Type) {
        case TOdbcParameterType::Integer:
            break;
        case TOdbcParameterType::DateTime:
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            size = 19;
            break;
        case TOdbcParameterType::Text:
            cType = Wide ? SQL_C_WCHAR : SQL_C_CHAR;
            sqlType = Wide ? SQL_WVARCHAR : SQL_VARCHAR;
            size = buffer.Column.Width;
            break;
        }
        // Value and length pointers start at the given row: with 41-byte elements, row 2 begins at
        // byte 82. For text, the element size also tells the driver how far apart the rows of an
        // array lie.
        const SQLRETURN result =
            SQLBindParameter(statement.Handle(), number, SQL_PARAM_INPUT, cType, sqlType, size, 0,
                             buffer.Values.data() + row * buffer.ElementSize,
                             static_cast<SQLLEN>(buffer.ElementSize),
                             reinterpret_cast<SQLLEN*>(buffer.Lengths.data() + row));
        if (!Succeeded(result))
            return statement.Diagnostics("The driver refused a parameter");
    }
    return {};
}

TOdbcBatchOutcome TOdbcParameterRows::Execute(TOdbcStatement& statement, bool asArray) {
    TOdbcBatchOutcome outcome;
    const auto fail = [&](const TOdbcError& reason, std::size_t rows) {
        // A count still at zero means no failure so far, so only the first reason is kept.
        if (outcome.FailedRows == 0)
            outcome.FirstReason = reason;
        outcome.FailedRows += rows;
    };
    if (asArray && Rows > 0) {
        // Starting from SQL_PARAM_UNUSED shows afterwards which rows the driver gave no state.
        std::vector<SQLUSMALLINT> status(Rows, SQL_PARAM_UNUSED);
        SQLULEN processed = 0;
        SQLHSTMT stmt = statement.Handle();
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(Rows)), 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
        TOdbcError error = Bind(statement, 0);
        if (error.empty())
            error = statement.Execute();
        // Some drivers leave the row states untouched after a call that succeeded; after a
        // failed call, a row without a success state was not written.
        std::size_t failed = 0;
        // Take three rows marked success, error and unused: after a successful call one counts as
        // failed, after a failed call two.
        for (const SQLUSMALLINT rowStatus : status)
            if (error.empty()
                    ? rowStatus == SQL_PARAM_ERROR
                    : rowStatus != SQL_PARAM_SUCCESS && rowStatus != SQL_PARAM_SUCCESS_WITH_INFO)
                ++failed;
        // The call failed although every row claims success; the claims are not believed and the
        // whole batch counts as failed.
        if (!error.empty() && failed == 0)
            failed = Rows;
        if (failed > 0)
            fail(error.empty() ? statement.Diagnostics("A row was refused") : error, failed);
        // Both pointers lead to locals of this block, so the statement must forget them before it
        // is used again.
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
    } else {
        // Each row is bound and run by itself, so one refused row does not keep the later ones
        // from being tried.
        for (std::size_t row = 0; row < Rows; ++row) {
            TOdbcError error = Bind(statement, row);
            if (error.empty())
                error = statement.Execute();
            if (!error.empty())
                fail(error, 1);
        }
    }
    // Emptied after failures too; a failed row is reported, not kept for another try.
    Rows = 0;
    return outcome;
}

bool UseParameterArrays(TOdbcStatement& statement, std::size_t rows) {
    SQLHSTMT stmt = statement.Handle();
    if (!stmt || rows < 2)
        return false;
    if (!Succeeded(SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_BIND_TYPE,
                                  reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0)) ||
        !Succeeded(SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE,
                                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(rows)), 0)))
        return false;
    // A driver may accept the call yet substitute another size, so the value is read back and has
    // to match.
    SQLULEN size = 0;
    if (!Succeeded(SQLGetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE, &size, 0, nullptr)) || size != rows)
        return false;
    // Returns the statement to single rows after the probe; Execute sets the real array size
    // itself.
    return Succeeded(SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE,
                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0));
}

} // namespace quillery
