#include "app/KeychainSecretStore.h"

#include <QEventLoop>
#include <qt5keychain/keychain.h>

namespace {

// Runs the job to its end; the job stays owned by the caller.
bool run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

bool KeychainSecretStore::writeSecret(const QString& name, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(name);
    job.setTextData(secret);
    return run(job);
}

bool KeychainSecretStore::readSecret(const QString& name, QString& secret)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    if (!run(job))
        return false;
    secret = job.textData();
    return true;
}
