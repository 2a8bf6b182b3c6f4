import { startSharedCluster } from './local-backend'

// The database cluster behind the tests that use the local backend, started once per run.
export default function setup(): Promise<() => Promise<void>> {
  return startSharedCluster()
}
