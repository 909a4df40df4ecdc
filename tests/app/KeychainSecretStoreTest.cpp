#include "app/KeychainSecretStore.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

bool anyFileUnderContains(const QString& root, const QByteArray& text)
{
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

} // namespace

// The test machine has no keyring service: the store must say so at once and
// must not fall back to writing the secret anywhere in plain text.
TEST(KeychainSecretStore, WithoutAKeyringNothingIsKeptInPlainText)
{
    KeychainSecretStore store(QStringLiteral("braxel-test"));
    const QByteArray secret("never-in-the-clear-7731");
    QElapsedTimer timer;
    timer.start();
    const bool kept = store.writeSecret(QStringLiteral("dsig.password"), QString::fromLatin1(secret));
    QString read;
    const bool found = store.readSecret(QStringLiteral("dsig.password"), read);
    EXPECT_LT(timer.elapsed(), 30000);
    if (kept) {  // a keyring is present after all: it hands the secret back
        EXPECT_TRUE(found);
        EXPECT_EQ(read, QString::fromLatin1(secret));
    }
    EXPECT_FALSE(anyFileUnderContains(QStringLiteral(BRAXEL_TEST_HOME), secret));
}
