#pragma once

#include <QString>
#include <optional>

/**
 * Protects secrets kept in the settings file (password, ODBC connect text)
 * with authenticated encryption under a random per-user key. The key lives
 * in its own file in the user's configuration folder, readable by that user
 * only. Protected values carry a marker; a value without it is plain text
 * from an older file and is read as it stands.
 */
namespace SecretStore {

/** The marker that starts every protected value. */
inline const QString Marker = QStringLiteral("MIVO-ENC1:");

/** Marker + base64(nonce + ciphertext). Empty stays empty. Empty result and *error on failure. */
QString Protect(const QString &plain, QString *error = nullptr);

/** The plain text of a protected value; a value without marker comes back unchanged. nullopt when it cannot be decrypted. */
std::optional<QString> Unprotect(const QString &stored, QString *error = nullptr);

/** True when stored carries the marker. */
bool IsProtected(const QString &stored);

/** Path of the key file (QStandardPaths' configuration folder + "/mivo/secret.key"). */
QString KeyFilePath();

} // namespace SecretStore
