#pragma once
// Copy of the access rights (PR_PRISTUP) of the working year into the next
// year, behind the installation's code word: an administrator copies the
// rows of every employee, another user only the user's own. Rows the next
// year already holds (by ID) are kept and not copied again, unless the user
// has them deleted first. The delete and the copy are one transaction.

class QWidget;

namespace pr::budget {

struct AccessCopyResult {
    enum class Outcome {
        Refused,    // the user's rights do not allow it (told)
        Declined,   // wrong or cancelled code word, or No to a question
        Failed,     // a statement or the commit was refused (told); rolled back
        Copied,     // committed (told, with the counts)
    };
    Outcome outcome = Outcome::Declined;
    long long deleted = 0;
    long long copied = 0;
};

AccessCopyResult KOPIAPRISTUPROZPOCET(QWidget* owner);

} // namespace pr::budget
