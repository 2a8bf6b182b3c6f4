// One bcrypt job at a time for the password pool (password-hashing.ts), off the server's thread,
// with the native implementation (its prebuilt binary ships inside the package).
import { setPriority } from 'node:os'
import { parentPort } from 'node:worker_threads'
import bcrypt from 'bcrypt'

// The lowest priority, below the threads that answer requests: a flood of sign-ins takes the
// idle cores, and where a hash and a request share a core, the request gets nearly all of it. On
// Linux the nice value belongs to the calling thread alone.
if (process.platform === 'linux') {
  try {
    setPriority(0, 19)
  } catch {
    // A system that refuses keeps the thread at the normal priority.
  }
}

parentPort.on('message', (job) => {
  try {
    const result =
      job.op === 'hash' ? bcrypt.hashSync(job.password, job.cost) : bcrypt.compareSync(job.password, job.hash)
    parentPort.postMessage({ result })
  } catch (err) {
    parentPort.postMessage({ error: err instanceof Error ? err.message : String(err) })
  }
})
