#include "session/outcome.h"

#include "split/usererror.h"

#include <exception>

Outcome attempt(const std::function<void()> &step)
{
    try {
        step();
        return Outcome::done();
    } catch (const UserError &error) {
        return Outcome::refused(error.text());
    } catch (const std::exception &error) {
        // Not meant to happen (out of memory, a broken invariant); still the user's to read.
        return Outcome::refused(QString::fromLocal8Bit(error.what()));
    }
}
