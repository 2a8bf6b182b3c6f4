export const ui = {
  loading: 'Chargement',
  create: 'Créer',
  remove: 'Retirer',
  clearAll: 'Tout effacer',
  drag: {
    instructions:
      'Pour saisir une carte ou une colonne, appuyez sur espace ou entrée.\nPendant le déplacement, utilisez les flèches pour la déplacer.\nAppuyez de nouveau sur espace ou entrée pour la déposer à sa nouvelle place, ou sur échap pour annuler.',
    column: {
      pickedUp: 'Colonne saisie en position {{position}} sur {{total}}',
      movedTo: 'La colonne est maintenant en position {{position}} sur {{total}}',
      droppedAt: 'Colonne déposée en position {{position}} sur {{total}}',
      cancelled: 'Déplacement annulé. La colonne a été déposée.',
    },
    card: {
      pickedUp: 'Carte saisie en position {{position}} sur {{total}}',
      movedTo: 'La carte est maintenant en position {{position}} sur {{total}}',
      movedToColumn: 'La carte est maintenant en position {{position}} sur {{total}} dans {{column}}',
      droppedAt: 'Carte déposée en position {{position}} sur {{total}}',
      droppedAtColumn: 'Carte déposée en position {{position}} sur {{total}} dans {{column}}',
      cancelled: 'Déplacement annulé. La carte a été déposée.',
    },
  },
}
