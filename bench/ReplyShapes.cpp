/*
 * Turns a benchmark's integer argument into a shape, and a shape into its label and reply text.
 */
#include "bench/ReplyShapes.h"

#include "tests/support/WhoisServer.h"

// 0, 1 and 2 pick shapes in the enum's order; another value matches no case below and yields an
// empty label and reply.
ReplyShape ShapeOfArgument(long argument) { return static_cast<ReplyShape>(argument); }

const char* ShapeName(ReplyShape shape)
{
    switch (shape) {
    case ReplyShape::Lines64: return "64-byte lines";
    case ReplyShape::OneLine: return "one line";
    case ReplyShape::ShortLines: return "4-byte lines";
    }
    return "";
}

std::string ReplyOfShape(ReplyShape shape)
{
    std::string reply;
    switch (shape) {
    case ReplyShape::Lines64: return testsupport::ReplyOfLength(kReplyLength);
    case ReplyShape::OneLine:
        for (int i = 0; i < kReplyLength; ++i)
            reply += static_cast<char>('a' + i % 26);
        return reply;
    case ReplyShape::ShortLines:
        // Four bytes a step make 4096 lines: az, bz, cz and so on.
        for (int i = 0; i < kReplyLength; i += 4)
            reply += std::string{static_cast<char>('a' + (i / 4) % 26), 'z', '\r', '\n'};
        return reply;
    }
    return reply;
}
