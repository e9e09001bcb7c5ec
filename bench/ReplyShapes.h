#pragma once

#include <string>

// The 16 KB replies the benchmarks feed through a session and its floors.
enum class ReplyShape { Lines64, OneLine, ShortLines };

constexpr int kReplyLength = 16384;

// The shape a benchmark argument stands for, and its name for the report.
ReplyShape ShapeOfArgument(long argument);
const char* ShapeName(ReplyShape shape);

// kReplyLength printable bytes of that shape: 64-byte lines ending with CR LF,
// one line without a break, or 4-byte lines ending with CR LF.
std::string ReplyOfShape(ReplyShape shape);
