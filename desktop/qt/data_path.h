// Where a program finds the data files it ships with (the help guide): beside
// the program in the build tree, in the package's data folder relative to the
// program once installed, so the installed tree can live under any prefix.
#pragma once

#include <QString>

namespace ta {

// The first of `programDir`/`name` and `programDir`/`dataFromProgram`/`name`
// that exists; the one beside the program when neither does.
QString FindDataFile(const QString& programDir, const QString& dataFromProgram,
                     const QString& name);

// FindDataFile for the running program and the package's installed layout.
QString ProgramDataFile(const QString& name);

}  // namespace ta
