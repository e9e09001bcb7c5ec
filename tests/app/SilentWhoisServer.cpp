#include "tests/support/WhoisServer.h"

#include <cstdio>
#include <iostream>
#include <string>

// A local WHOIS server that accepts and never answers, for the program run
// from a script: prints its port, then serves until its standard input ends.
int main()
{
    testsupport::WhoisServer server(testsupport::WhoisScenario::SilentServer());
    std::cout << server.Port() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
