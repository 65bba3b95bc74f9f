/*
 * Runs the app on the parsed options, or exits with the parser's code.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    dunk::ParseResult parsed = dunk::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    dunk::App app(std::move(*parsed.options));
    return app.Run();
}
