import { startTestCluster } from './cluster'

// One throwaway cluster for the whole run; each test file clones its own database from it.
export default async function setup(): Promise<() => Promise<void>> {
  const cluster = await startTestCluster()
  return () => cluster.stop()
}
