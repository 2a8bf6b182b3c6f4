export const ui = {
  loading: 'Chargement',
  create: 'Créer',
  remove: 'Retirer',
  clearAll: 'Tout effacer',
}
