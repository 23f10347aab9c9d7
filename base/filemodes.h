#pragma once
/**
 * The permissions of files the user asks for (a workbook, a PDF file): read
 * and write for everybody, less what the process's umask takes away, as any
 * other program creates them, so that a file in a shared office folder can
 * be opened by the others. The settings, the key and the backups keep modes
 * of their own.
 */

#include <QFileDevice>
#include <QString>

namespace FileModes {

/** Read and write for owner, group and others, less the umask. */
QFileDevice::Permissions UsualPermissions();

/** Gives the file at path UsualPermissions; false when that fails. */
bool GiveUsualPermissions(const QString &path);

} // namespace FileModes
