// The local backend's address as its package exports it must be the one the desktop build read
// from the package's file. usage: node --import tsx local_backend_address.mjs <the build's address>
import { LOCAL_BACKEND_URL } from '@tarmelo/local-backend'

const built = process.argv[2]
if (LOCAL_BACKEND_URL !== built) {
  console.error(`the package says ${LOCAL_BACKEND_URL}, the desktop build ${built}`)
  process.exit(1)
}
console.log(`both say ${built}`)
