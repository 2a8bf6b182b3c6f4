import { availableParallelism } from 'node:os'

// The cores hashing leaves alone: each server process needs one for its event loop and one for
// the database work it drives, and the app's own clients on this machine need one more. Hashing
// on them would make every other request wait for a core.
const CORES_PER_SERVER_PROCESS = 2
const CORES_FOR_CLIENTS = 1

export interface PasswordThreadsSource {
  cores?: number
  /**
   * TARMELO_PASSWORD_THREADS: the threads of all the server processes together as people set it;
   * the primary hands each of its processes that process's share under the same name.
   */
  configured?: string
}

/** Hashing threads for each of `processes` server processes; at least one each. */
export function passwordThreadsEach(
  processes: number,
  {
    cores = availableParallelism(),
    configured = process.env.TARMELO_PASSWORD_THREADS,
  }: PasswordThreadsSource = {},
): number {
  const given = Number(configured)
  const total =
    Number.isInteger(given) && given > 0
      ? given
      : cores - CORES_PER_SERVER_PROCESS * processes - CORES_FOR_CLIENTS
  return Math.max(1, Math.floor(total / processes))
}
