// Each bench takes its own arguments (argv[0] is its name) and prints "name value" lines.
#pragma once

namespace ta::bench {

int RunWaitCpu(int argc, char** argv);
int RunReplyLatency(int argc, char** argv);
int RunFlood(int argc, char** argv);
int RunLineFlood(int argc, char** argv);
int RunUpdate(int argc, char** argv);
int RunConnect(int argc, char** argv);
int RunTasimFlood(int argc, char** argv);
int RunSignalExit(int argc, char** argv);

}  // namespace ta::bench
